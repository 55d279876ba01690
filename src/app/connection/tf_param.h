#pragma once

#include "app/common/close_after_work.h"
#include "scale/link/connection_params.h"
#include "scale/records/cmd_result.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vendrok::controls {
class TExSpinEdit;
class TFormStorage;
} // namespace vendrok::controls

namespace vendrok::app {

class Program;

// The connection window. It lives for the whole run and holds the selected
// scale's connection parameters in its controls, which every scale command
// reads at the moment it needs them; its settings storage points at the
// selected scale's file CAS_NAME_<name>.ini.
class TF_Param : public QDialog {
    Q_OBJECT

public:
    static constexpr int kAddressMaxLength = static_cast<int>(scale::ConnectionParams::kAddressMaxChars);

    TF_Param(Program& program, QWidget* parent);
    ~TF_Param() override;

    // The parameters as the controls hold them now. The commands ask for them
    // several times per record: they are built once and kept until a control
    // changes or a scale is loaded.
    scale::ConnectionParams params() const;
    // Forgets the kept parameters; the next read builds them from the controls.
    void dropCachedParams() { cachedParams_.reset(); }
    // Puts parameters into the controls, each number held within its field's bounds.
    void setParams(const scale::ConnectionParams& params);

    // The one-line description of the parameters shown now.
    QString GetDescCas() const;
    // Reloads the controls from the file the storage points at.
    void RestParam();
    // Shows and enables the controls by model and link kind.
    void ChangeVerCas();
    // Shows a command's status in the status line: red on error, else blue.
    void ShowError(const scale::CmdResult& status);

    controls::TFormStorage& FormStorage1() const { return *formStorage1_; }
    // Points the storage at a scale's file and writes the controls there.
    // When the file cannot be written (a name too long for the file system,
    // a folder that refuses it) the storage keeps its file, the error is
    // shown over the window given, and the result is false. replacing: a
    // file the new one takes the place of, which goes once the new one is
    // written (a rename), and which the name's file is never taken to be.
    bool saveAs(const QString& scaleName, QWidget* centreOn, const QString& replacing = {});
    // The scale's settings file.
    QString scaleFilePath(const QString& scaleName) const;

    bool Modified() const { return modified_; }

    // The test ("ТЕСТ ", F5) and the save ("Записать ", F2, Enter).
    void Button1Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QString scaleFilePathAmong(const std::vector<std::string>& files, const QString& scaleName) const;
    void FormStorage1RestorePlacement();
    void setModified() { modified_ = true; }
    QList<QWidget*> testLockedControls() const;

    Program& program_;
    // A close asked for while the test runs waits for it.
    CloseAfterWork closeAfterWork_{*this};
    controls::TFormStorage* formStorage1_;
    bool modified_ = false;
    bool closingChecked_ = false;
    mutable std::optional<scale::ConnectionParams> cachedParams_;

    QLineEdit* edit2_ = nullptr;
    std::array<QRadioButton*, 6> models_{}; // in the order of scale::ScaleModel
    QRadioButton* casCom_ = nullptr;
    QRadioButton* casEthernet_ = nullptr;
    QLineEdit* ipOrCom_ = nullptr;
    controls::TExSpinEdit* port_ = nullptr;
    QComboBox* speed_ = nullptr;
    controls::TExSpinEdit* number_ = nullptr;
    controls::TExSpinEdit* timeOut_ = nullptr;
    controls::TExSpinEdit* rep_ = nullptr;
    controls::TExSpinEdit* department_ = nullptr;
    QLabel* departmentLabel_ = nullptr;
    controls::TExSpinEdit* sprNumChar_ = nullptr;
    QLabel* label23_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button4_ = nullptr;
    QList<QAction*> actions_;
};

} // namespace vendrok::app
