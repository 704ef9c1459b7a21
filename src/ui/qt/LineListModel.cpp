#include "ui/qt/LineListModel.h"

#include <QFontDatabase>
#include <QLayout>
#include <QListView>

namespace tx {

LineListModel::LineListModel(std::size_t capacity, QObject* parent)
    : QAbstractListModel(parent), capacity_(capacity) {}

void LineListModel::AddLine(std::string line) {
    beginInsertRows(QModelIndex(), 0, 0);
    lines_.push_front(std::move(line));
    endInsertRows();
    if (lines_.size() > capacity_) {
        const int last = static_cast<int>(lines_.size()) - 1;
        beginRemoveRows(QModelIndex(), last, last);
        lines_.pop_back();
        endRemoveRows();
    }
}

void LineListModel::Clear() {
    beginResetModel();
    lines_.clear();
    endResetModel();
}

std::vector<std::string> LineListModel::NewestFirst() const {
    return {lines_.begin(), lines_.end()};
}

std::vector<std::string> LineListModel::OldestFirst() const {
    return {lines_.rbegin(), lines_.rend()};
}

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= lines_.size()) {
        return {};
    }
    return QString::fromStdString(lines_[static_cast<std::size_t>(index.row())]);
}

QListView* ReplaceWithLineView(QWidget* placeholder, LineListModel* model) {
    if (placeholder == nullptr) {
        return nullptr;
    }
    QWidget* parent = placeholder->parentWidget();
    auto* view = new QListView(parent);
    view->setModel(model);
    // Every row has the same height, so the view never measures the lines it does not show.
    view->setUniformItemSizes(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setObjectName(placeholder->objectName());
    view->setProperty("ctrlId", placeholder->property("ctrlId"));
    view->setAccessibleName(placeholder->accessibleName());
    view->setSizePolicy(placeholder->sizePolicy());
    if (parent != nullptr && parent->layout() != nullptr) {
        delete parent->layout()->replaceWidget(placeholder, view);
    }
    delete placeholder;
    return view;
}

}  // namespace tx
