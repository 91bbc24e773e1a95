#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/desktop.h"
#include "platform/ui/focus.h"

namespace kob::ui {

enum class Border { Fixed, Sizable, None };

struct WindowDesign {
    QString name; ///< By which the registry knows it.
    QString caption;
    int clientWidth = 0;
    int clientHeight = 0;
    Border border = Border::Fixed;
};

/// A window. Its controls are members of the derived class; its constructor only wires them, and the work starts in
/// `onLoad`. It is made by `Desktop::load`, and is of no use once unloaded.
class Window : public std::enable_shared_from_this<Window> {
public:
    /// What a border adds to the client area, in twips, until the window manager says that it is more.
    static constexpr int kBorderWidth = 120;
    static constexpr int kBorderHeight = 360;

    Window(Desktop& desktop, const WindowDesign& design);
    virtual ~Window();

    Desktop& desktop() const { return desktop_; }
    QWidget& widget() const;
    const QString& name() const { return name_; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setBackColor(Color color);

    bool loaded() const { return loaded_; }
    bool visible() const;
    /// Shows the window, or brings it to the front.
    void show();
    /// Returns when the window has gone. Throws `Unloaded` when the caller's own window went first.
    void showModal();
    void hide();
    /// Cancels the dialogs and boxes above the window, then runs `onUnload`. False when that refuses. A box that says
    /// what a record got is not cancelled: this waits until it is answered, and throws `Unloaded` when the caller's
    /// own window went meanwhile.
    bool unload();
    /// Takes away a window that has refused to unload.
    void discard();
    void releaseOnUnload(Handler release) { releases_.push_back(std::move(release)); }

    /// On the screen, border included.
    Place place() const;
    Place clientArea() const;
    /// The window is pulled back when it would lie off the screen. Until it is moved it is centred.
    void moveTo(int left, int top);
    /// Border included. Runs `onResize`.
    void resize(int width, int height);
    void setMinimumSize(int width, int height);

    /// The control of that name and kind; there being none is an error.
    template <class C = Control>
    C& control(const QString& name) const {
        if (C* found = dynamic_cast<C*>(findControl(name))) {
            return *found;
        }
        throw Error(Error::kInternal, name_ + " no tiene el control " + name);
    }
    Control* findControl(const QString& name) const;
    const std::vector<Control*>& controls() const { return controls_; }
    /// Makes a control that needs no member of its own, such as a fixed label.
    template <class C, class... Arguments>
    C& add(Parent parent, const QString& name, const Place& place, Arguments&&... arguments) {
        ownedControls_.push_back(std::make_unique<C>(parent, name, place, std::forward<Arguments>(arguments)...));
        return static_cast<C&>(*ownedControls_.back());
    }

    /// By default the order is that of the members. A control left out is no tab stop.
    void setTabOrder(std::vector<Control*> order) { focus_.setOrder(std::move(order)); }
    Control* focusedControl() const { return focus_.current(); }
    /// Queues a Tab, which acts when the handler has ended and checks the field like a real one.
    void sendTab(Direction direction = Direction::Forward) { focus_.queueTab(direction); }

    void tell(const QString& text, const QString& title = {}, Icon icon = Icon::None) const;
    /// A box that says what a record got: unloading the window from outside waits until the dealer has answered it.
    void tellOutcome(const QString& text, const QString& title = {}, Icon icon = Icon::None) const;
    /// A question with "No" as its default. True for "Sí".
    bool ask(const QString& text, const QString& title = {}, Icon icon = Icon::Question) const;
    /// Closes this window's open questions as if answered "No".
    void dismissQuestions() { desktop_.dismissQuestionsOf(*this); }

    /// Runs a step whose failure is reported under the caption and does not end the caller. False when it failed.
    bool attempt(const Handler& step) { return desktop_.runAs(*this, step); }
    void post(Handler handler) { desktop_.post(this, std::move(handler)); }

protected:
    virtual void onLoad() {}
    /// At the first showing and on coming back from another of our windows; never from a box or another program.
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    /// Also runs before the first showing.
    virtual void onResize() {}
    /// False keeps the window.
    virtual bool onUnload() { return true; }
    virtual void onCloseBox() { unload(); }
    /// The key router: gets every key that the focused control did not take. True when it takes the key.
    virtual bool onKey(const Key&) { return false; }

private:
    friend class Control;
    friend class Desktop;
    class Surface;

    void layOut();
    void open();
    QSize borderSize() const;
    bool routeKey(Control* control, const QKeyEvent& event);

    Desktop& desktop_;
    QString name_;
    QString caption_;
    Border border_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool resizing_ = false;
    bool placed_ = false;
    QSize laidOutSize_;
    std::unique_ptr<Surface> surface_;
    Focus focus_{*this};
    std::vector<Control*> controls_;
    std::vector<std::unique_ptr<Control>> ownedControls_;
    std::vector<Handler> releases_;
};

} // namespace kob::ui
