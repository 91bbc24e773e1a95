#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/error.h"
#include "platform/ui/message_box.h"

class QWidget;
class QWindow;

namespace kob::ui {

class Window;

using Handler = std::function<void()>;

/// Thrown by a box or a dialog whose waiting handler must not resume, because its window was unloaded from outside.
/// It is no `std::exception`, and only the trap entered from the event loop stops it.
struct Unloaded {};

/// How the program waits and how it ends. Tests supply their own.
class Host {
public:
    virtual ~Host() = default;
    /// Serves events until `done` holds.
    virtual void waitUntil(const std::function<bool()>& done);
    [[noreturn]] virtual void exit(int status);
};

/// The registry of loaded windows, and the trap through which every event reaches them.
class Desktop {
public:
    explicit Desktop(Host& host) : host_(host) {}
    ~Desktop();

    /// Makes the window and runs its `onLoad`; it is not shown yet. One that is already loaded is returned as it is.
    template <class W, class... Arguments>
    std::shared_ptr<W> load(Arguments&&... arguments) {
        return std::static_pointer_cast<W>(adopt(new W(std::forward<Arguments>(arguments)...)));
    }

    /// Null when no window of that name is loaded.
    std::shared_ptr<Window> find(const QString& name) const;
    /// 1 plus the window's position among the loaded ones, 0 when it is not loaded.
    int IsLoaded(const QString& name) const;
    /// Unloads the window if it is loaded. False when it refuses.
    bool unload(const QString& name);
    const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }

    /// Runs `start` as the first event, and returns when an event ends with no window loaded, after `onEnd`.
    void run(const Handler& start);

    /// The trap of an event. Only what comes from the event loop calls this; code calls handlers directly.
    void handle(Window* window, const Handler& handler);
    /// Runs `handler` as an event of its own, later, unless the window has been unloaded by then.
    void post(Window* window, Handler handler);
    bool hasPostedEvents() const { return posted_ > 0; }
    /// Runs a step whose failure is reported under `origin` and does not end the caller. False when it failed.
    bool attempt(const QString& origin, const Handler& step);

    /// Waits for the user while timers and datagrams go on. True for "Sí" and "Aceptar".
    bool showBox(const Message& message);
    /// The box of a notice from outside, such as a session's change or the end of the program: it waits, as a box
    /// would, until every open box that says what a record got has been answered, so that it never lies over one.
    bool showNotice(const Message& message);

    /// From now on no event reaches any window: only what the caller does itself may follow, such as a last box, the
    /// unloading of the windows and `endAtOnce`.
    void freeze() { frozen_ = true; }
    /// Ends the program without unloading anything, after `onEnd`.
    [[noreturn]] void endAtOnce(int status);

    /// The captions of the loaded windows and open boxes.
    QStringList captions() const;
    void raise(const QString& caption);

    /// Gets every trapped error that has not been shown yet, with its origin filled in.
    std::function<void(const Error&)> onError;
    Handler onCaptionsChanged;
    /// Runs once as the program ends, whether `run` returns or `endAtOnce` is called. It may show one last box, once
    /// nothing is left to keep, and nothing else.
    Handler onEnd;

private:
    friend class Window;

    /// A dialog or a box that is open, and the windows whose handlers wait for it.
    struct Modal {
        QWidget* widget = nullptr;
        Window* dialog = nullptr;
        bool isQuestion = false;
        bool outlivesWaiters = false; ///< Stays until answered even when a waiter is unloaded.
        std::vector<Window*> waiters;
        bool cancelled = false;
    };

    std::shared_ptr<Window> adopt(Window* created);
    void forget(Window& window);
    void captionsChanged() const;
    void end();

    void trap(Window* window, const Handler& handler);
    bool runAs(Window& window, const Handler& step);
    bool report(const std::function<QString()>& origin, const Handler& step);
    bool isBusy(const Window& window) const;
    void settle();

    void wait(Modal modal, const Handler& open);
    void cancelModalsOf(const Window& waiter);
    void awaitOutcomes();
    void awaitAnswers(const std::vector<Modal*>& kept);
    void dismissQuestionsOf(const Window& waiter);
    QWidget* topModalWidget() const;
    bool isBlocked(const Window& window) const;

    void bringForward(Window& window);
    void toFront(QWidget& widget);
    void activateOnceShown(QWindow* shown);
    void activateOnPress(QWindow* pressed);
    void noteActivation(Window& window);
    void restoreActivation();
    bool raiseNextActivation();

    Host& host_;
    QObject mailbox_;
    int posted_ = 0;
    bool frozen_ = false;
    std::vector<Window*> released_;
    std::vector<std::shared_ptr<Window>> windows_;
    std::vector<std::shared_ptr<Window>> running_; ///< Whose handlers are on the stack, outermost first.
    std::size_t eventStart_ = 0;                   ///< Where in `running_` the event in course begins.
    std::vector<Modal*> modals_;
    std::vector<Window*> stacking_;    ///< Shown windows, the frontmost last.
    std::vector<Window*> activations_; ///< Owed to these windows.
    Window* active_ = nullptr;
    QPointer<QWidget> wanted_; ///< The last widget that was sent to the front. Only it may still be owed the keyboard.
    bool owed_ = false;
    std::unique_ptr<QObject> showings_;
};

} // namespace kob::ui
