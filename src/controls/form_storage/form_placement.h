#pragma once

#include "controls/form_storage/win_min_max_info.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QEvent;
class QWidget;

namespace vendrok::platform {
class IniDocument;
class IniFile;
} // namespace vendrok::platform

namespace vendrok::controls {

class TExWindowHook;

// Keeps a window's placement in one section of an INI file: its state, its
// normal and minimised/maximised positions and the screen's pixels per inch,
// and, when asked, the name of its focused control.
//
// Active and hooked (Loaded() called by the window once its controls exist),
// it restores itself each time the window is shown, saves itself when the
// window may close, and saves once more when it is destroyed unless it saved
// since its last restore; it never writes for a window that was never shown.
// Windows may also save and restore at any time, and may point it at another
// file between calls. The file is read whole when a call begins and, when
// something was written, replaced whole and atomically when it ends.
//
// The destroy save runs from this object's destructor: let it go before the
// window's controls (a member declared after them, or a child made before
// them), so that they still hold their values then.
class TFormPlacement : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(QString IniFileName READ GetIniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString IniSection READ IniSection WRITE setIniSection)
    Q_PROPERTY(vendrok::controls::TWinMinMaxInfo* MinMaxInfo READ MinMaxInfo)
    Q_PROPERTY(TPlacementOptions Options READ Options WRITE setOptions)
    Q_PROPERTY(bool PreventResize READ PreventResize WRITE setPreventResize)
    Q_PROPERTY(TPlacementRegRoot RegistryRoot READ RegistryRoot WRITE setRegistryRoot)
    Q_PROPERTY(bool UseRegistry READ UseRegistry WRITE setUseRegistry)
    Q_PROPERTY(int Version READ Version WRITE setVersion)

public:
    enum TPlacementOption { fpState = 1, fpPosition = 2, fpActiveControl = 4 };
    Q_DECLARE_FLAGS(TPlacementOptions, TPlacementOption)
    Q_FLAG(TPlacementOptions)
    enum TPlacementRegRoot {
        prCurrentUser,
        prLocalMachine,
        prCurrentConfig,
        prClassesRoot,
        prUsers,
        prDynData
    };
    Q_ENUM(TPlacementRegRoot)

    // The owner is the window whose placement is kept (or any other object,
    // which then has no placement).
    explicit TFormPlacement(QObject* owner);
    ~TFormPlacement() override;

    // The window has finished building: hook its show, close and destroy.
    virtual void Loaded();

    bool Active() const { return active_; }
    void setActive(bool active) { active_ = active; }
    QString GetIniFileName() const;
    void SetIniFileName(const QString& name) { iniFileName_ = name; }
    QString IniSection() const;
    void setIniSection(const QString& section) { iniSection_ = section; }
    // The window's size limits: the tracking sizes are its smallest and
    // largest size, and the maximised size caps the largest too. The
    // maximised position is not applied: the window manager places a
    // maximised window.
    TWinMinMaxInfo* MinMaxInfo() const { return minMaxInfo_; }
    void setMinMaxInfo(const TWinMinMaxInfo& limits);
    TPlacementOptions Options() const { return options_; }
    void setOptions(TPlacementOptions options) { options_ = options; }
    // The window keeps the size it has when shown, and loses its maximise
    // button.
    bool PreventResize() const { return preventResize_; }
    void setPreventResize(bool prevent);
    TPlacementRegRoot RegistryRoot() const { return registryRoot_; }
    void setRegistryRoot(TPlacementRegRoot root) { registryRoot_ = root; }
    // Registry storage is not built: a storage with UseRegistry set fails
    // every file call with a message saying so.
    bool UseRegistry() const { return useRegistry_; }
    void setUseRegistry(bool use) { useRegistry_ = use; }
    int Version() const { return version_; }
    void setVersion(int version) { version_ = version; }

    // After every save and every restore that applied the file.
    std::function<void(TFormPlacement* sender)> OnSavePlacement;
    std::function<void(TFormPlacement* sender)> OnRestorePlacement;

    // Both pass failures on (StorageError), after the file is closed; a save
    // that failed leaves the file as it was.
    void SaveFormSettings();
    void RestoreFormSettings();

    QString ReadSectionText(const QString& key, const QString& fallback);
    void WriteSectionText(const QString& key, const QString& value);
    int ReadSectionInt(const QString& key, int fallback);
    void WriteSectionInt(const QString& key, int value);

    bool Saved() const { return saved_; }
    bool Restored() const { return restored_; }

protected:
    virtual void WritePlacementKeys();
    virtual void ReadPlacementKeys();
    virtual QString ReadValueText(const QString& section, const QString& key, const QString& fallback);
    virtual void WriteValueText(const QString& section, const QString& key, const QString& value);
    virtual void SavePlacementNotification();
    virtual void RestorePlacementNotification();

    // Opening nests: the file is read by the first open and written, when
    // anything changed and no open was read-only only, by the last close.
    void OpenSettingsFile(bool readOnly);
    void CloseSettingsFile();
    platform::IniDocument* settings();

    QWidget* form() const;
    void setRestored() { restored_ = true; }
    // The save of the window's destruction; the most derived destructor runs
    // it, while its own parts still exist.
    void DestroyHook();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FileScope;

    void abandonSettingsFile();
    void UpdateMaxPosition();
    void UpdateWindowHook();
    void ApplyPreventResize();
    void PlacementWindowHook(QEvent* message);
    void applySizeLimits();
    void restoreActiveControl();

    bool active_ = true;
    QString iniFileName_;
    QString iniSection_;
    TWinMinMaxInfo* minMaxInfo_;
    TPlacementOptions options_;
    bool preventResize_ = false;
    TPlacementRegRoot registryRoot_ = prCurrentUser;
    bool useRegistry_ = false;
    int version_ = 0;

    std::unique_ptr<platform::IniFile> file_;
    int fileDepth_ = 0;
    bool fileWritable_ = false;
    bool saved_ = false;
    bool restored_ = false;
    bool destroying_ = false;
    bool hooked_ = false;
    mutable QString ownerSection_; // the default section, kept for the destroy save
    TExWindowHook* windowHook_;
    bool defaultMaximize_ = true;
    QSize freeMinimum_;
    QSize freeMaximum_;
    bool limitsApplied_ = false;
};

} // namespace vendrok::controls

Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::controls::TFormPlacement::TPlacementOptions)
