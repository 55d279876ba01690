/*
 * Saves a window's placement to an INI file and restores it, and keeps the window within its size
 * limits. Loaded installs an event filter on the owner: a show by the program restores, an
 * accepted close saves, and destruction saves if nothing has been saved since the last restore.
 * Reads and writes go through a counted settings file, so nested calls share one document and the
 * outermost close writes it. The limits are applied separately through the window hook, and the
 * window's own limits are kept to be put back later.
 */
#include "controls/form_storage/form_placement.h"

#include "controls/common/ex_window_hook.h"
#include "controls/form_storage/component_names.h"
#include "controls/form_storage/storage_error.h"
#include "controls/form_storage/storage_text.h"
#include "controls/form_storage/win_min_max_info.h"
#include "controls/form_storage/window_placement.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"
#include "platform/ui/error_reporter.h"

#include <QDir>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace vendrok::controls {

// One call's use of the settings file. A call that ends by a failure drops
// what it wrote: the file changes only as a whole.
class TFormPlacement::FileScope {
public:
    // Each scope adds one use of the file, which must be given back once, by close() or by the
    // destructor.
    FileScope(TFormPlacement& owner, bool readOnly) : owner_(owner) { owner_.OpenSettingsFile(readOnly); }
    ~FileScope()
    {
        // Reached with open_ still true only when the call left before close(), by an exception
        // for instance.
        if (open_)
            owner_.abandonSettingsFile();
    }
    // A copy would give back the same use twice.
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

    void close()
    {
        // Cleared first, because CloseSettingsFile has already lowered the count when a failing
        // save throws; the destructor must not lower it again.
        open_ = false;
        owner_.CloseSettingsFile();
    }

private:
    TFormPlacement& owner_;
    bool open_ = true;
};

TFormPlacement::TFormPlacement(QObject* owner)
    : QObject(owner), minMaxInfo_(new TWinMinMaxInfo(this)), windowHook_(new TExWindowHook(this))
{
    if (form())
        options_ = TPlacementOptions(fpState) | fpPosition;
    // If the owner is still being constructed, its class name is that of a base class at this
    // point; Loaded works the section out again.
    ownerSection_ = DefaultSectionOf(owner);
    minMaxInfo_->OnChange = [this] {
        UpdateMaxPosition();
        UpdateWindowHook();
    };
    windowHook_->AfterMessage = [this](TExWindowHook*, QEvent* message, bool&) {
        PlacementWindowHook(message);
    };
}

TFormPlacement::~TFormPlacement()
{
    DestroyHook();
}

QWidget* TFormPlacement::form() const
{
    // The result is null for an owner that is not a top-level window, and the window steps below
    // are skipped on null.
    auto window = qobject_cast<QWidget*>(parent());
    return window && window->isWindow() ? window : nullptr;
}

void TFormPlacement::Loaded()
{
    if (QWidget* window = form()) {
        window->installEventFilter(this);
        hooked_ = true;
    }
    ownerSection_ = DefaultSectionOf(parent());
    UpdateWindowHook();
}

bool TFormPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // The hooked_ test makes the filter inert once DestroyHook has begun.
    if (!hooked_ || watched != parent())
        return false;
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns, and must not move the window back to its stored place.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (active_)
            ui::guarded([this] { RestoreFormSettings(); });
        return false;
    }
    if (event->type() == QEvent::Close) {
        // The window's own close handling decides first whether it closes.
        static_cast<QObject*>(watched)->event(event);
        QWidget* window = form();
        // The save waits until the window has accepted the close; a refused close writes nothing.
        // Returning true afterwards keeps Qt from delivering the event to the window a second
        // time.
        if (event->isAccepted() && active_ && window && window->testAttribute(Qt::WA_WState_Created))
            ui::guarded([this] { SaveFormSettings(); });
        return true;
    }
    return false;
}

void TFormPlacement::DestroyHook()
{
    if (!hooked_)
        return;
    hooked_ = false;
    if (QWidget* window = form())
        window->removeEventFilter(this);
    // saved_ is still true after a close that saved, so the same placement is not written again.
    // destroying_ makes IniSection use the section worked out earlier.
    if (active_ && !saved_) {
        destroying_ = true;
        ui::guarded([this] { SaveFormSettings(); });
        destroying_ = false;
    }
}

QString TFormPlacement::GetIniFileName() const
{
    // A name set explicitly wins over both defaults, whatever useRegistry_ says.
    if (!iniFileName_.isEmpty())
        return iniFileName_;
    return useRegistry_ ? DefaultRegistryKey() : DefaultIniFileName();
}

QString TFormPlacement::IniSection() const
{
    if (!iniSection_.isEmpty())
        return iniSection_;
    // While the window is being destroyed its class is no longer its own.
    if (!destroying_)
        ownerSection_ = DefaultSectionOf(parent());
    return ownerSection_;
}

void TFormPlacement::setMinMaxInfo(const TWinMinMaxInfo& limits)
{
    minMaxInfo_->Assign(limits);
}

void TFormPlacement::setPreventResize(bool prevent)
{
    // Without a window the request is dropped and preventResize_ keeps its value.
    if (!form() || preventResize_ == prevent)
        return;
    preventResize_ = prevent;
    UpdateMaxPosition();
    ApplyPreventResize();
}

void TFormPlacement::OpenSettingsFile(bool readOnly)
{
    // Thrown before the count goes up, so a refused call leaves nothing to give back.
    if (useRegistry_)
        throw StorageError("Registry storage is not available; settings are kept in INI files only");
    // Only the outermost use picks the name and creates the file object; a name changed during
    // that use takes effect at the next one.
    if (fileDepth_++ == 0) {
        QString name = GetIniFileName();
        // The folder and the name are joined without adding a separator, so programFolder has to
        // end with one.
        if (QDir::isRelativePath(name))
            name = QString::fromStdString(platform::programFolder()) + name;
        file_ = std::make_unique<platform::IniFile>(name.toStdString());
        fileWritable_ = false;
    }
    // One writing use marks the whole nest as writable: a handler that writes during a restore has
    // its values saved when the restore closes the file.
    if (!readOnly)
        fileWritable_ = true;
}

void TFormPlacement::CloseSettingsFile()
{
    if (fileDepth_ == 0 || --fileDepth_ > 0)
        return;
    // Taking the file out of the member first means that a failed save leaves the count at zero
    // and no stale document, so the next use starts afresh.
    std::unique_ptr<platform::IniFile> file = std::move(file_);
    std::string error;
    if (fileWritable_ && !file->save(error))
        throw StorageError(error);
}

void TFormPlacement::abandonSettingsFile()
{
    // A failing inner use only lowers the count; the document is dropped unsaved when the
    // outermost use is abandoned.
    if (fileDepth_ > 0 && --fileDepth_ == 0)
        file_.reset();
}

platform::IniDocument* TFormPlacement::settings()
{
    // The pointer is null outside an open use and must not be kept past the outermost close.
    return file_ ? &file_->document() : nullptr;
}

QString TFormPlacement::ReadValueText(const QString& section, const QString& key, const QString& fallback)
{
    // Works alone or inside another use: alone it loads the file, and nested it sees values
    // written earlier in the same use.
    FileScope scope(*this, true);
    QString text = StorageReadText(settings(), section, key, fallback);
    scope.close();
    return text;
}

void TFormPlacement::WriteValueText(const QString& section, const QString& key, const QString& value)
{
    FileScope scope(*this, false);
    StorageWriteText(settings(), section, key, value);
    scope.close();
}

QString TFormPlacement::ReadSectionText(const QString& key, const QString& fallback)
{
    return ReadValueText(IniSection(), key, fallback);
}

void TFormPlacement::WriteSectionText(const QString& key, const QString& value)
{
    WriteValueText(IniSection(), key, value);
}

int TFormPlacement::ReadSectionInt(const QString& key, int fallback)
{
    FileScope scope(*this, true);
    const int value = StorageReadInt(settings(), IniSection(), key, fallback);
    scope.close();
    return value;
}

void TFormPlacement::WriteSectionInt(const QString& key, int value)
{
    FileScope scope(*this, false);
    StorageWriteInt(settings(), IniSection(), key, value);
    scope.close();
}

void TFormPlacement::SaveFormSettings()
{
    // A window never shown does not overwrite its file.
    if (active_ && !restored_)
        return;
    // This scope holds the count at 1 while the calls below go to 2 and back, so all keys and the
    // handler's values reach the disk in one save at close().
    FileScope scope(*this, false);
    WriteSectionInt(QStringLiteral("FormVersion"), version_);
    WritePlacementKeys();
    SavePlacementNotification();
    scope.close();
    // Set after close(), so a failed save leaves it false and DestroyHook tries again.
    saved_ = true;
}

void TFormPlacement::RestoreFormSettings()
{
    saved_ = false;
    FileScope scope(*this, true);
    // With version_ 2, a file holding 1 or no FormVersion (read as 0) is skipped, while 2 or 3 is
    // accepted.
    if (ReadSectionInt(QStringLiteral("FormVersion"), 0) >= version_) {
        ReadPlacementKeys();
        // Set before the handler runs, because SaveFormSettings does nothing on an active
        // placement that has not been restored.
        restored_ = true;
        RestorePlacementNotification();
        restoreActiveControl();
    }
    // A skipped file counts as restored too; otherwise the window could not replace the outdated
    // placement when it closes.
    restored_ = true;
    scope.close();
    UpdateMaxPosition();
}

void TFormPlacement::restoreActiveControl()
{
    QWidget* window = form();
    if (!(options_ & fpActiveControl) || !window)
        return;
    auto control = qobject_cast<QWidget*>(
        findOwnedComponent(window, ReadSectionText(QStringLiteral("ActiveControl"), QString())));
    // isVisibleTo asks whether the control shows whenever the window does, so the answer does not
    // depend on the window being on screen yet.
    if (control && control->focusPolicy() != Qt::NoFocus && control->isEnabled() &&
        control->isVisibleTo(window))
        control->setFocus();
}

void TFormPlacement::WritePlacementKeys()
{
    QWidget* window = form();
    if (!window)
        return;
    if (options_ & (TPlacementOptions(fpState) | fpPosition)) {
        // settings() is null unless a file is open, so this method must run inside a use, as it
        // does in SaveFormSettings.
        WriteWindowPlacement(window, settings(), IniSection());
        WriteSectionInt(QStringLiteral("Visible"), destroying_ ? 1 : 0);
    }
    if (options_ & fpActiveControl) {
        // focusWidget names the child that last had the focus in this window, even if another
        // window is active now.
        if (QWidget* focused = window->focusWidget())
            WriteSectionText(QStringLiteral("ActiveControl"), focused->objectName());
    }
}

void TFormPlacement::ReadPlacementKeys()
{
    if (QWidget* window = form())
        ReadWindowPlacement(window, settings(), IniSection(), options_ & fpState, options_ & fpPosition);
}

void TFormPlacement::SavePlacementNotification()
{
    if (OnSavePlacement)
        OnSavePlacement(this);
}

void TFormPlacement::RestorePlacementNotification()
{
    if (OnRestorePlacement)
        OnRestorePlacement(this);
}

void TFormPlacement::UpdateMaxPosition()
{
    QWidget* window = form();
    // The maximised position is adjusted only for a window that exists in the window system, may
    // be resized and has default limits.
    if (!window || !window->testAttribute(Qt::WA_WState_Created) || preventResize_ ||
        !minMaxInfo_->DefaultMinMaxInfo())
        return;
    WindowPlacement p = windowPlacementOf(window);
    p.maxPosition = borderMaxPosition(borderStyleOf(window));
    keepPlacementExtras(window, p);
}

void TFormPlacement::UpdateWindowHook()
{
    QWidget* window = form();
    const bool limited = window && (preventResize_ || !minMaxInfo_->DefaultMinMaxInfo());
    // The hook is attached only while there is something to enforce; lifting the last limit
    // detaches it, and the branch below returns the window's own sizes.
    windowHook_->setWinControl(limited ? window : nullptr);
    if (limited) {
        // Our own show and close handling stays ahead of the hook's filter.
        if (hooked_)
            window->installEventFilter(this);
        applySizeLimits();
    } else if (limitsApplied_ && window) {
        window->setMinimumSize(freeMinimum_);
        window->setMaximumSize(freeMaximum_);
        limitsApplied_ = false;
    }
}

void TFormPlacement::ApplyPreventResize()
{
    QWidget* window = form();
    if (!window)
        return;
    // The button's state is noted before it is taken away, so that allowing resizing again brings
    // it back only where it was.
    if (preventResize_)
        defaultMaximize_ = window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    const bool wasActive = active_;
    // While active_ is false the event filter ignores the show below, which would otherwise
    // restore the stored placement over the current one.
    active_ = false; // changing the window's flags shows it again
    const bool wanted = !preventResize_ && defaultMaximize_ && borderStyleOf(window) != BorderStyle::Dialog;
    if (window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) != wanted) {
        // Read beforehand, because setWindowFlag hides the window.
        const bool visible = window->isVisible();
        ui::guarded([&] {
            window->setWindowFlag(Qt::WindowMaximizeButtonHint, wanted);
            if (visible)
                window->show();
        });
    }
    active_ = wasActive;
    UpdateWindowHook();
}

// Qt keeps a window's size limits on the window rather than asking for them,
// so the hook applies them whenever the window may have set its own.
void TFormPlacement::PlacementWindowHook(QEvent* message)
{
    // A layout request or a resize can follow a change the window made to its own limits, so both
    // lead to a fresh check.
    if (message->type() == QEvent::Show || message->type() == QEvent::LayoutRequest ||
        message->type() == QEvent::Resize)
        applySizeLimits();
}

void TFormPlacement::applySizeLimits()
{
    QWidget* window = form();
    if (!window)
        return;
    // The window's own limits are taken once, before the first change; taken later, they would be
    // the ones set here.
    if (!limitsApplied_) {
        freeMinimum_ = window->minimumSize();
        freeMaximum_ = window->maximumSize();
        limitsApplied_ = true;
    }
    if (preventResize_) {
        // The current size becomes both minimum and maximum. A hidden window may not have its
        // final size yet, so pinning waits for the show.
        if (window->isVisible()) {
            window->setMinimumSize(window->size());
            window->setMaximumSize(window->size());
        }
        return;
    }
    // Zero means that a limit is not set, and the window's own value stays. With MaxTrackWidth
    // 1200 and MaxSizeWidth 1000 the largest width becomes 1000.
    const TWinMinMaxInfo& m = *minMaxInfo_;
    QSize minimum = freeMinimum_;
    QSize maximum = freeMaximum_;
    if (m.MinTrackWidth())
        minimum.setWidth(m.MinTrackWidth());
    if (m.MinTrackHeight())
        minimum.setHeight(m.MinTrackHeight());
    if (m.MaxTrackWidth())
        maximum.setWidth(m.MaxTrackWidth());
    if (m.MaxTrackHeight())
        maximum.setHeight(m.MaxTrackHeight());
    // Qt gives a window one largest size, for dragging and maximising alike:
    // the maximised size caps it too, so a maximised window is no larger.
    if (m.MaxSizeWidth())
        maximum.setWidth(std::min(maximum.width(), m.MaxSizeWidth()));
    if (m.MaxSizeHeight())
        maximum.setHeight(std::min(maximum.height(), m.MaxSizeHeight()));
    // Only a changed limit is set: setting one can resize the window, and that event leads back
    // here through PlacementWindowHook.
    if (window->minimumSize() != minimum)
        window->setMinimumSize(minimum);
    if (window->maximumSize() != maximum)
        window->setMaximumSize(maximum);
}

} // namespace vendrok::controls
