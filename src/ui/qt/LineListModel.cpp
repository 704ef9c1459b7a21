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
    if (ring_.size() < capacity_) {
        ring_.push_back(std::move(line));
        newest_ = ring_.size() - 1;
    } else if (capacity_ > 0) {
        newest_ = (newest_ + 1) % capacity_;
        // Copied into the oldest line's string, whose memory is used again.
        ring_[newest_].assign(line);
    }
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
        shown_ += waiting_;
        waiting_ = 0;
        endInsertRows();
    }
    // The rows whose lines were overwritten by the new ones.
    if (shown_ > ring_.size()) {
        beginRemoveRows(QModelIndex(), static_cast<int>(ring_.size()),
                        static_cast<int>(shown_) - 1);
        shown_ = ring_.size();
        endRemoveRows();
    }
}

void LineListModel::Clear() {
    showTimer_.stop();
    beginResetModel();
    ring_.clear();
    newest_ = 0;
    shown_ = 0;
    waiting_ = 0;
    endResetModel();
}

std::vector<std::string> LineListModel::NewestFirst() const {
    std::vector<std::string> lines;
    lines.reserve(Count());
    for (std::size_t age = 0; age < Count(); ++age) {
        lines.push_back(At(age));
    }
    return lines;
}

std::vector<std::string> LineListModel::OldestFirst() const {
    std::vector<std::string> lines = NewestFirst();
    std::reverse(lines.begin(), lines.end());
    return lines;
}

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0) {
        return {};
    }
    // A row the view knows is as many lines older as have come since; the oldest of them may
    // have been overwritten already, until the view hears of it.
    const std::size_t age = waiting_ + static_cast<std::size_t>(index.row());
    if (index.row() >= rowCount() || age >= Count()) {
        return {};
    }
    return QString::fromStdString(At(age));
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
