#pragma once
// A list of text lines with the newest at the top and at most a fixed number of lines: the
// terminal's log and the communication dialog's message list. A view shows it through the
// model, so tens of thousands of lines cost one string each and no widget.

#include <QAbstractListModel>
#include <deque>
#include <string>
#include <vector>

class QListView;
class QWidget;

namespace tx {

class LineListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    LineListModel(std::size_t capacity, QObject* parent);

    // Inserts the line at the top; the bottom (oldest) line goes when there are then more
    // lines than the capacity.
    void AddLine(std::string line);
    void Clear();

    std::size_t Count() const { return lines_.size(); }
    // Row 0 is the newest line.
    const std::string& Line(std::size_t row) const { return lines_[row]; }
    std::vector<std::string> NewestFirst() const;
    std::vector<std::string> OldestFirst() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const std::size_t capacity_;
    std::deque<std::string> lines_;
};

// Puts a list view of `model` in the place of the template's list box `placeholder` (which is
// deleted), with the placeholder's control id, name and accessible name; the lines are shown
// in a fixed-width font.
QListView* ReplaceWithLineView(QWidget* placeholder, LineListModel* model);

}  // namespace tx
