#pragma once
// A window made at start-up whose widgets are made only when it first shows or when code first
// reaches one of them. Making a grid or a line edit measures text, which loads the whole font
// database; a run that makes the shared windows but never shows them (the headless report) must
// not pay for that.
//
// The window declares each widget as a member `Part<T>` and makes them all in `buildParts`.
// Reaching a part (->, *, or as a pointer) builds every part first, so callers use the parts as
// plain pointers and always find them made. The window's constructor must not reach a part: the
// window it would build for is not complete yet.
namespace platform::widgets {

class PartsBuilder {
public:
    // Makes the parts the first time; later calls do nothing.
    void buildPartsOnce() {
        if (built_) return;
        built_ = true;
        buildParts();
    }
    bool partsBuilt() const { return built_; }

protected:
    virtual ~PartsBuilder() = default;
    // Makes every part; an override calls its base's first.
    virtual void buildParts() = 0;

private:
    bool built_ = false;
};

template <class T>
class Part {
public:
    explicit Part(PartsBuilder* owner) : owner_(owner) {}
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    // Only the owner's `buildParts` assigns a part.
    Part& operator=(T* made) {
        object_ = made;
        return *this;
    }

    T* get() const {
        owner_->buildPartsOnce();
        return object_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    PartsBuilder* owner_;
    T* object_ = nullptr;
};

// `Window` (a QDialog, say) that builds its parts when it is first shown.
template <class Window>
class BuiltWhenShown : public Window, public PartsBuilder {
public:
    using Window::Window;
    template <class T>
    using Part = platform::widgets::Part<T>;

    void setVisible(bool visible) override {
        if (visible) buildPartsOnce();
        Window::setVisible(visible);
    }
};

}  // namespace platform::widgets
