#include "app/goods_editor/editor_widgets.h"

#include "app/common/qt_text.h"

#include "scale/records/cmd_result.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

namespace vendrok::app {

void showCommandStatus(QLabel& label, const scale::CmdResult& status)
{
    label.setText(qtText(status.Msg));
    label.setToolTip(qtText(status.Msg));
    label.setStyleSheet(status.Error != 0 ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
}

QFont fixedPitchFont(int pixelSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Courier New"), font.family()});
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QAction* addWindowKey(QWidget& window, const char* name, const QKeySequence& key, std::function<void()> run)
{
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, std::move(run));
    window.addAction(action);
    return action;
}

} // namespace vendrok::app
