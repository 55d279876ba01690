/*
 * Keeps the settings of the main window's file dialogs and runs a dialog from them on request. The
 * constructor fills one settings object per dialog kind; choose builds a fresh QFileDialog from it
 * and writes an accepted file and filter back, so the next call proposes them. Answers queued by
 * setNextAnswer take the place of the dialog, and the queue is shared by all FileDialogs objects.
 */
#include "app/main_window/file_dialogs.h"

#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include <deque>

namespace vendrok::app {

namespace {

std::deque<std::optional<QString>>& nextAnswers()
{
    static std::deque<std::optional<QString>> answers;
    return answers;
}

} // namespace

FileDialogSettings::FileDialogSettings(QObject* parent, const char* name, bool save, QString fileName,
                                       QString filter, QString title)
    : QObject(parent), save(save), FileName(std::move(fileName)), Filter(std::move(filter)),
      Title(std::move(title))
{
    setObjectName(QString::fromLatin1(name));
}

// Takes each description and drops its mask, as Qt reads the pattern from the parentheses in the
// description. "Текстовый файл (*.txt)|*.txt|Любой файл (*.*)|*.*" splits into four parts; parts 0
// and 2 give "Текстовый файл (*.txt);;Любой файл (*)". A last description without a mask is left
// out.
QString qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QChar('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Any file: Qt's "*.*" would want a dot in the name.
        description.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        filters << description;
    }
    return filters.join(QStringLiteral(";;"));
}

FileDialogs::FileDialogs(QWidget& owner) : owner_(owner)
{
    using scale::FileDialog;
    // The enumerator's value is the array index, so the kinds must stay within the four slots of
    // dialogs_. The settings objects belong to owner as its QObject children; dialogs_ only points
    // at them.
    const auto put = [this](FileDialog kind, FileDialogSettings* settings) {
        dialogs_[static_cast<std::size_t>(kind)] = settings;
    };
    put(FileDialog::SaveGoods,
        new FileDialogSettings(&owner, "SaveDialog1", true, QStringLiteral("товар из весов"),
                               QStringLiteral("Текстовый файл (*.txt)|*.txt|Файл \"Товар\" (*.товар)|*.товар|"
                                              "Любой файл (*.*)|*.*"),
                               QStringLiteral(" записать товары в файл ")));
    put(FileDialog::SaveMessages,
        new FileDialogSettings(&owner, "SaveDialog2", true, QStringLiteral("сообщения из весов"),
                               QStringLiteral("Текстовый файл (*.txt)|*.txt|Файл \"Сообщения\" (*.сообщения)|"
                                              "*.сообщения|Любой файл (*.*)|*.*"),
                               QStringLiteral(" записать сообщения в файл ")));
    put(FileDialog::SaveGoodsAndMessages,
        new FileDialogSettings(&owner, "SaveDialog3", true, QStringLiteral("Товар и Сообщения из весов"),
                               QStringLiteral("Текстовый файл (*.txt)|*.txt|Файл \"весы\" (*.весы)|*.весы|"
                                              "Любой файл (*.*)|*.*"),
                               QString()));
    put(FileDialog::OpenData,
        new FileDialogSettings(&owner, "OpenDialog1", false, QStringLiteral("товар из весов"),
                               QStringLiteral("Текстовые файл (*.txt)|*.txt|Файл \"весы\" (*.весы)|*.весы|"
                                              "Файл \"Товар\" (*.товар)|*.товар|Файл \"Сообщения\" "
                                              "(*.сообщения)|*.сообщения|Любой файл (*.*)|*.*"),
                               QStringLiteral(" считать файл с товарами для весов")));
    // A second open dialog that no command of this window opens; its file
    // name and filter are kept in the settings file all the same, with the
    // other dialogs', so the file holds what it always held.
    auto* openDialog2 = new FileDialogSettings(&owner, "OpenDialog2", false, QString(), QString(), QString());
    // This object gets no slot in dialogs_, so settings and choose cannot reach it; it is found
    // only as a child of owner, by its object name.
    openDialog2->DefaultExt.clear();
}

FileDialogSettings& FileDialogs::settings(scale::FileDialog dialog) const
{
    return *dialogs_[static_cast<std::size_t>(dialog)];
}

std::optional<QString> FileDialogs::choose(scale::FileDialog dialog, const QString& title)
{
    FileDialogSettings& s = settings(dialog);
    // A given title replaces the stored one and stays for later calls that pass an empty title.
    if (!title.isEmpty())
        s.Title = title;
    // Queued answers are used up in order, one per call. An empty answer acts as a cancel: it is
    // returned as nullopt and the stored file name stays.
    if (!nextAnswers().empty()) {
        auto answer = nextAnswers().front();
        nextAnswers().pop_front();
        if (answer)
            s.FileName = *answer;
        return answer;
    }
    QFileDialog box(&owner_, s.Title);
    box.setAcceptMode(s.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(s.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setDefaultSuffix(s.DefaultExt);
    const QStringList filters = qtNameFilters(s.Filter).split(QStringLiteral(";;"));
    box.setNameFilters(filters);
    // FilterIndex counts from 1, so 2 selects filters[1]. A value out of range, as a settings file
    // may bring, leaves Qt's own choice.
    if (s.FilterIndex >= 1 && s.FilterIndex <= filters.size())
        box.selectNameFilter(filters[s.FilterIndex - 1]);
    box.selectFile(s.FileName);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    s.FileName = box.selectedFiles().constFirst();
    // Back to counting from 1; a filter not found gives -1 + 1 = 0, which the range check above
    // skips next time.
    s.FilterIndex = static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1;
    return s.FileName;
}

void FileDialogs::setNextAnswer(std::optional<QString> answer)
{
    nextAnswers().push_back(std::move(answer));
}

} // namespace vendrok::app
