#pragma once
// A list of text lines with the newest at the top and at most a fixed number of lines: the
// terminal's log and the communication dialog's message list. A view shows it through the
// model, so tens of thousands of lines cost one string each and no widget.
//
// A line is in the list at once, but the view hears of new lines only now and then, in one
// insertion however many came: a view lays out all its rows whenever rows come or go, and a full
// list told of every line would be laid out again for each, which would make a line logged to a
// full list cost many times one logged to an empty list.

#include <QAbstractListModel>
#include <QTimer>
#include <string>
#include <vector>

class QListView;
class QWidget;

namespace tx {

class LineListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    // How long a new line may wait before the view shows it.
    static constexpr int kShowDelayMs = 100;
    // The view is told at once when this many lines wait, so that they do not pile up while no
    // event loop runs.
    static constexpr std::size_t kMaxWaiting = 1024;

    LineListModel(std::size_t capacity, QObject* parent);

    // Inserts the line at the top; the bottom (oldest) line goes when there are then more
    // lines than the capacity.
    void AddLine(std::string line);
    void Clear();

    std::size_t Count() const { return ring_.size(); }
    // Row 0 is the newest line.
    const std::string& Line(std::size_t row) const { return At(row); }
    std::vector<std::string> NewestFirst() const;
    std::vector<std::string> OldestFirst() const;

    // Tells the view of the lines added since it last heard, and of the oldest that went.
    void ShowWaitingLines();
    // Lines the view has not heard of yet.
    std::size_t Waiting() const { return waiting_; }

    // What the view has heard of: the lines up to the last ShowWaitingLines.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    // The line `age` lines older than the newest (0: the newest); age < Count().
    const std::string& At(std::size_t age) const {
        return ring_[(newest_ + ring_.size() - age) % ring_.size()];
    }

    const std::size_t capacity_;
    // Filled up to the capacity, then each new line overwrites the oldest.
    std::vector<std::string> ring_;
    std::size_t newest_ = 0;
    // Rows the view knows (the newest of them is `waiting_` lines old), and lines it does not.
    std::size_t shown_ = 0;
    std::size_t waiting_ = 0;
    QTimer showTimer_;
};

// Puts a list view of `model` in the place of the template's list box `placeholder` (which is
// deleted), with the placeholder's control id, name and accessible name; the lines are shown
// in a fixed-width font.
QListView* ReplaceWithLineView(QWidget* placeholder, LineListModel* model);

}  // namespace tx
