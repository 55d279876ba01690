#include "app/main_window/tform1.h"

#include "app/connection/scale_names.h"
#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/program/program.h"

#include "controls/form_storage/form_storage.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>

namespace vendrok::app {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return platform::equalsIgnoreCase(a.toStdString(), b.toStdString());
}

} // namespace

// Sorted, letter case ignored, as the list keeps its entries.
void TForm1::insertScaleEntry(const QString& name)
{
    const std::string key = name.toStdString();
    int at = 0;
    while (at < comboBox1_->count() &&
           platform::compareIgnoreCase(comboBox1_->itemText(at).toStdString(), key) <= 0)
        ++at;
    comboBox1_->insertItem(at, name);
}

void TForm1::selectScaleNamed(const QString& name)
{
    // Scales whose names differ only in letter case have files of their own.
    if (const int exact = comboBox1_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive); exact >= 0) {
        comboBox1_->setCurrentIndex(exact);
        return;
    }
    for (int i = 0; i < comboBox1_->count(); ++i) {
        if (sameName(comboBox1_->itemText(i), name)) {
            comboBox1_->setCurrentIndex(i);
            return;
        }
    }
}

void TForm1::LoadScaleList()
{
    const std::string folder = program_.ProgramDir().string();
    const std::vector<std::string> files = scaleFilesIn(folder);
    comboBox1_->clear();
    for (const std::string& file : files) {
        const QString name = QString::fromStdString(platform::trim(file));
        // The prefix in any letter case, as the mask and the file lookup
        // take it: a file the list left out would still take a scale saved
        // under its name, and that scale would vanish from the list.
        if (!name.startsWith(kScaleFilePrefix, Qt::CaseInsensitive))
            continue;
        const QString rest = name.mid(kScaleFilePrefix.size()).trimmed();
        const QString entry = rest.left(rest.size() - 4);
        // Only a file that is its entry's own settings file: one that a blank
        // at an end of its name or another letter case would tie to another
        // scale's file (or to none) is left out, so no entry shows or
        // deletes the values of another file.
        if (settingsFileAmong(files, entry.trimmed()) != file)
            continue;
        insertScaleEntry(entry);
    }
    if (comboBox1_->count() == 0) {
        insertScaleEntry(kFirstScaleName);
        comboBox1_->setCurrentIndex(0);
        program_.F_Param().saveAs(comboBox1_->currentText().trimmed(), this);
        return;
    }
    comboBox1_->setCurrentIndex(-1);
}

void TForm1::LoadScaleSettings()
{
    // A selection that no longer exists (a scale file deleted since) falls
    // back to the first scale: some scale is always chosen.
    if (comboBox1_->currentIndex() < 0 && comboBox1_->count() > 0)
        comboBox1_->setCurrentIndex(0);
    TF_Param& param = program_.F_Param();
    param.dropCachedParams();
    const QString file = param.scaleFilePath(comboBox1_->currentText().trimmed());
    // The storage follows the selection even when the file is missing, so
    // the values go to the selected scale's file when the program closes.
    param.FormStorage1().SetIniFileName(file);
    if (QFileInfo(file).isFile())
        param.RestParam();
}

void TForm1::ComboBox1Change()
{
    LoadScaleSettings();
    program_.context().Link.CloseLink();
    label(2)->setText(program_.F_Param().GetDescCas());
}

void TForm1::restoreMainWindowSettings()
{
    formStorage2_->RestoreFormSettings();
}

bool TForm1::Button3Click()
{
    const QString current = comboBox1_->currentText().trimmed();
    bool accepted = false;
    const QString answer = QInputDialog::getText(
        this, QStringLiteral(" Введите название"), QStringLiteral("Как будем называть новые весы ?"),
        QLineEdit::Normal, current.isEmpty() ? kFirstScaleName : current, &accepted);
    if (!accepted)
        return false;
    // Trimmed once more: a separator at an end would leave a blank there,
    // and the list would then name a file that does not exist.
    const QString name = QString::fromStdString(scale::SanitizeText(answer.trimmed().toStdString(),
                                                                    program_.context().FieldSeparator))
                             .trimmed();
    if (name.isEmpty())
        return false;
    const auto refuse = [this](const QString& text) {
        program_.dialog().ShowDialog(QStringLiteral("Внимание"), text, scale::DialogIcon::Warning,
                                     scale::DialogButtons::Ok, true, this);
        return false;
    };
    if (hasForbiddenNameChar(name))
        return refuse(QStringLiteral("Недопустимые символы в названии файла!"));
    if (QFileInfo::exists(program_.F_Param().scaleFilePath(name)))
        return refuse(QStringLiteral("Такое название уже существует!"));
    program_.context().Link.CloseLink();
    if (!program_.F_Param().saveAs(name, this))
        return false;
    LoadScaleList();
    selectScaleNamed(name);
    return true;
}

void TForm1::deleteSelectedScale()
{
    const QString name = comboBox1_->currentText();
    if (!program_.dialog().askYes(QStringLiteral("Внимание"),
                                  QStringLiteral("Удалить \"") + name + QStringLiteral("\" ?"), this))
        return;
    int index = comboBox1_->currentIndex();
    if (index == comboBox1_->count() - 1)
        --index;
    if (index < 0)
        index = 0;
    platform::DeleteFileIfExists(program_.F_Param().scaleFilePath(name.trimmed()).toStdString());
    LoadScaleList();
    comboBox1_->setCurrentIndex(std::min(index, comboBox1_->count() - 1));
    // Another scale is selected now: its parameters, a fresh link.
    ComboBox1Change();
}

void TForm1::Button6Click()
{
    program_.F_Param().exec();
}

bool TForm1::ComboBox1KeyDown(int key)
{
    if (comboBox1_->view()->isVisible())
        return false;
    if (key == Qt::Key_Insert) {
        const int before = comboBox1_->count();
        Button3Click();
        if (comboBox1_->count() > before)
            Button6Click();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Button6Click();
        return true;
    }
    // Del acts when the key is released.
    return key == Qt::Key_Delete;
}

} // namespace vendrok::app
