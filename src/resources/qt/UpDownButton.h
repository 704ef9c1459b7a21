#pragma once
// The up-down button beside a numeric edit field: two small arrows that report one step per
// click (+1 up, -1 down). It keeps a range and a position for whoever binds it, but a click
// changes neither; the binding decides what a step does and sets the position itself.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tx {

class UpDownButton : public QWidget {
    Q_OBJECT

  public:
    explicit UpDownButton(QWidget* parent = nullptr);

    // The edit field the button is attached to; its Up and Down keys step the button as well.
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const;

    // What screen readers call the button: its field's name, and each arrow after what it
    // does ("Exposure Time, increase").
    void SetFieldName(const QString& name);

    void SetRange(int minimum, int maximum);
    // "From 0 to 100": the tool tip of the button and of its field.
    QString RangeText() const;
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    void SetPosition(int position) { position_ = position; }
    int Position() const { return position_; }

  signals:
    void stepped(int delta);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
    QPointer<QLineEdit> buddy_;
    const QObject* buddyObject_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace tx
