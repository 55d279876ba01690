#pragma once

#include "scale/context/program_options.h"

#include <QDialog>

#include <map>
#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vendrok::controls {
class TDirectoryEdit;
class TExSpinEdit;
class TFormStorage;
} // namespace vendrok::controls

namespace vendrok::exchange {
struct DataSeparators;
} // namespace vendrok::exchange

namespace vendrok::app {

class Program;

// The options window. It lives for the whole run and is the only place the
// options are kept: every part of the program reads its controls when it
// needs an option. Its settings file also keeps the main window's write mode
// as the stored value "ModeProg".
class TF_ProgParam : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kModeProg = "ModeProg";

    TF_ProgParam(Program& program, QWidget* parent);
    ~TF_ProgParam() override;

    // Built from the controls once and kept until one of them changes: a bulk
    // transfer asks for the options once per record.
    const scale::ProgramOptions& options() const;
    // Whether the table windows ask before deleting a row.
    bool CB_TableDelete() const;

    // Enables the scale-server controls by the server option, shows the main
    // window's "Прятать" in server mode and arms the server's start/stop.
    void CB_EnbDsbScalesServer();
    void switchOffScaleServer();

    controls::TFormStorage& FormStorage1() const { return *formStorage1_; }
    // Reads the options from the settings file / writes them there now.
    void restoreSettings();
    void saveSettings();

    void done(int result) override;

private:
    void buildLayout();
    QCheckBox* addCheck(const char* name, const QString& caption, bool checked);
    bool checked(std::string_view name) const;
    // Shows the separator fields as settle leaves their two texts and takes
    // the marker from them.
    void settleSeparators(void (*settle)(exchange::DataSeparators&));
    void SeparatorExit();
    void SepEnterExit();
    void FormStorage1RestorePlacement();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Program& program_;
    controls::TFormStorage* formStorage1_;
    QLineEdit* separator_ = nullptr;
    QLineEdit* sepEnter_ = nullptr;
    QCheckBox* scalesServer_ = nullptr;
    controls::TDirectoryEdit* scalesDir_ = nullptr;
    controls::TExSpinEdit* rsTimer_ = nullptr;
    controls::TExSpinEdit* rsDelOld_ = nullptr;
    QLineEdit* ssMask_ = nullptr;
    QList<QWidget*> serverControls_;
    std::map<std::string, QCheckBox*, std::less<>> checks_;
    QPushButton* button2_ = nullptr;
    mutable std::optional<scale::ProgramOptions> cachedOptions_;
};

} // namespace vendrok::app
