#pragma once
// SIGTERM, SIGINT and SIGHUP end the window tool as a confirmed close does: the running transfer
// stops after its exchange, every dialog's event loop ends, and the normal end follows (link
// closed, settings and the clean-shutdown marker written). A second signal ends the tool at once.

#include <QObject>

class QSocketNotifier;

namespace tx {

class QtPlatform;

class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TerminationSignals(QtPlatform& platform, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  private:
    void OnSignal();

    QtPlatform& platform_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tx
