#pragma once
// Acts on the modal windows a test brings up, one step per window, in the order they appear.
// A short polling timer finds QApplication::activeModalWidget(); each window met for the first
// time since it was last hidden gets the next step (so a picker closed and opened again at once
// is met anew), run from a timer of its own so that a step
// may itself open a nested modal window (a dialog's button that runs a file dialog). A modal
// window that no step awaits is closed and counted, so a test never hangs on it; so is one that
// its step left in front for ten seconds.
//
//     ModalSteps steps;
//     steps.next([](QWidget *modal) { ... modal->close(); });
//     QTest::mouseClick(button, Qt::LeftButton);   // returns once the modal window is closed
//     QCOMPARE(steps.handled(), 1);
//     QCOMPARE(steps.unexpected(), 0);

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

class ModalSteps {
public:
    using Step = std::function<void(QWidget *modal)>;

    ModalSteps()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
        qApp->installEventFilter(&m_hideWatch);
    }
    ~ModalSteps() { qApp->removeEventFilter(&m_hideWatch); }
    ModalSteps(const ModalSteps &) = delete;
    ModalSteps &operator=(const ModalSteps &) = delete;

    void next(Step step) { m_steps.push_back(std::move(step)); }
    int handled() const { return m_handled; }
    int unexpected() const { return m_unexpected; }
    bool allHandled() const { return m_steps.empty(); }

private:
    // Forgets a met window the moment it hides: polling alone would miss a hide and a show that
    // fall between two looks.
    class HideWatch : public QObject {
    public:
        explicit HideWatch(QList<QPointer<QWidget>> &met) : m_met(met) {}

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Hide && watched->isWidgetType())
                m_met.removeAll(QPointer<QWidget>(static_cast<QWidget *>(watched)));
            return false;
        }

    private:
        QList<QPointer<QWidget>> &m_met;
    };

    void tick()
    {
        m_met.removeIf([](const QPointer<QWidget> &window) { return !window || !window->isVisible(); });
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != m_front) {
            m_front = modal;
            m_ticksInFront = 0;
        }
        if (!modal)
            return;
        if (m_met.contains(modal)) {
            if (++m_ticksInFront > StuckTicks) {
                ++m_unexpected;
                modal->close();
            }
            return;
        }
        m_met.append(modal);
        if (m_steps.empty()) {
            ++m_unexpected;
            modal->close();
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        ++m_handled;
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, modal, [step = std::move(step), target] {
            if (target)
                step(target);
        });
    }

    static constexpr int StuckTicks = 1000;

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_front;
    int m_ticksInFront = 0;
    QList<QPointer<QWidget>> m_met;
    HideWatch m_hideWatch{m_met};
    int m_handled = 0;
    int m_unexpected = 0;
};
