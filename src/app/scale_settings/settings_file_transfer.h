#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vendrok::controls {
class TFormStorage;
}

namespace vendrok::app {

class ProgramDialog;

// Export and import of a window's stored properties as an INI file in the
// form-storage layout, chosen by the operator in a file dialog. The window's
// storage then stays pointed at the chosen file.
//
// An import is checked whole before anything is applied: the file must hold
// the window's section and, for every stored property, a value its control
// can take as it stands. A file that fails is not applied at all and the
// operator is told why.
class SettingsFileTransfer {
public:
    SettingsFileTransfer(controls::TFormStorage& storage, ProgramDialog& dialog, QWidget& window,
                         QString defaultName);

    // Both do nothing when the file dialog is cancelled. Import is true when
    // the file was applied.
    void exportToFile();
    bool importFromFile();

    // Why the file cannot be imported, or nothing when it can.
    std::optional<QString> checkImport(const QString& file) const;

    // Test seam: the next file dialogs answer these without showing.
    static void setNextFile(std::optional<QString> file);

private:
    std::optional<QString> chooseFile(bool save) const;
    void tell(const QString& title, const QString& text) const;

    controls::TFormStorage& storage_;
    ProgramDialog& dialog_;
    QWidget& window_;
    QString defaultName_;
};

} // namespace vendrok::app
