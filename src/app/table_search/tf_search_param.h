#pragma once

#include "app/table_search/context_search.h"

#include <QDialog>
#include <QFont>
#include <QLabel>

#include <filesystem>
#include <functional>
#include <optional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace vendrok::controls {
class TFormStorage;
}

namespace vendrok::app {

// The highlight sample: its letters show the highlight text colour, its
// background (published as Color, so the settings file keeps it) the
// highlight background.
class SearchSampleLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE setColor)

public:
    using QLabel::QLabel;
    int Color() const;
    void setColor(int color);
};

// The search options window of a table window (F9), kept in the table's
// PF9_ file.
class TF_Search_Param : public QDialog {
    Q_OBJECT

public:
    explicit TF_Search_Param(QWidget* parent = nullptr);
    ~TF_Search_Param() override;

    // At show of the table window: the file to keep the options in, and the
    // options read from it when it exists.
    void openFile(const std::filesystem::path& file);
    // At close of the table window, and on "принять изменения".
    void saveFile();

    SearchOptions options() const;
    // The font the table's grid and tree take.
    QFont tableFont() const;

    // Where a colour or a font is chosen; empty when the choice is cancelled.
    // Tests answer them; the window uses the system's dialogs.
    std::function<std::optional<QColor>(const QColor& current)> chooseColor;
    std::function<std::optional<QFont>(const QFont& current)> chooseFont;

private:
    QCheckBox* addCheck(const char* name, const QString& caption, bool on);

    controls::TFormStorage* storage_;
    std::filesystem::path file_;
    QCheckBox* countVariant_;
    QCheckBox* autoWidth_;
    QCheckBox* enFontColor_;
    QCheckBox* enColor_;
    SearchSampleLabel* sample_;
    QListWidget* fontSample_;
};

} // namespace vendrok::app
