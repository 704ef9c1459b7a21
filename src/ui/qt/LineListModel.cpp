#include "ui/qt/LineListModel.h"

#include <QFontDatabase>
#include <QLayout>
#include <QListView>
#include <algorithm>

namespace tx {

LineListModel::LineListModel(std::size_t capacity, QObject* parent)
    : QAbstractListModel(parent), capacity_(capacity) {
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(kShowDelayMs);
    connect(&showTimer_, &QTimer::timeout, this, &LineListModel::ShowWaitingLines);
}

void LineListModel::AddLine(std::string line) {
    lines_.push_front(std::move(line));
    ++waiting_;
    if (waiting_ >= kMaxWaiting) {
        ShowWaitingLines();
    } else if (!showTimer_.isActive()) {
        showTimer_.start();
    }
}

void LineListModel::ShowWaitingLines() {
    showTimer_.stop();
    if (waiting_ > 0) {
        beginInsertRows(QModelIndex(), 0, static_cast<int>(waiting_) - 1);
        waiting_ = 0;
        endInsertRows();
    }
    if (lines_.size() > capacity_) {
        beginRemoveRows(QModelIndex(), static_cast<int>(capacity_),
                        static_cast<int>(lines_.size()) - 1);
        lines_.resize(capacity_);
        endRemoveRows();
    }
}

void LineListModel::Clear() {
    showTimer_.stop();
    beginResetModel();
    lines_.clear();
    waiting_ = 0;
    endResetModel();
}

std::vector<std::string> LineListModel::NewestFirst() const {
    const auto end = lines_.begin() + static_cast<std::ptrdiff_t>(Count());
    return {lines_.begin(), end};
}

std::vector<std::string> LineListModel::OldestFirst() const {
    const auto begin = lines_.rbegin() + static_cast<std::ptrdiff_t>(lines_.size() - Count());
    return {begin, lines_.rend()};
}

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size() - waiting_);
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 ||
        index.row() >= rowCount()) {
        return {};
    }
    return QString::fromStdString(lines_[waiting_ + static_cast<std::size_t>(index.row())]);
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
    // Scrolled by pixels, the view keeps no table of every row's scroll position to rebuild.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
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
