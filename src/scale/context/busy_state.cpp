#include "scale/context/busy_state.h"

#include "scale/context/job_progress.h"
#include "scale/context/main_window_control.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/tray_presentation.h"
#include "scale/log/log_level.h"

#include <string>
#include <string_view>

namespace vendrok::scale {

namespace {

bool trayInUse(const ScaleContext& context, const ProgramOptions& options)
{
    return options.CB_TrayIcon || (context.CmdLineJobActive && options.CB_HideAutoLoad);
}

std::string_view trayModelText(ScaleModel model)
{
    switch (model) {
    case ScaleModel::LP15:
        return "v.1.5";
    case ScaleModel::LP16:
        return "v.1.6 (II)";
    case ScaleModel::CL5000:
        return "CL5000";
    case ScaleModel::CL5000J:
        return "CL5000J";
    case ScaleModel::CL5000JR:
        return "CL5000JR";
    case ScaleModel::CL3000:
        return "CL3000";
    }
    return "";
}

} // namespace

void BeginCommand(ScaleContext& context)
{
    context.CmdOK = 0;
    if (context.BusyDepth == 0) {
        const ProgramOptions options = context.optionsSource.options();
        if (trayInUse(context, options)) {
            context.tray.showTrayIcon();
            context.tray.setTrayPicture(0);
        }
        context.progress.enterBusyLook(!options.CB_Break);
        context.progress.setProgressLabelVisible(true);
    }
    ++context.BusyDepth;
    context.progress.repaintMainWindow();
}

void ShowProgress(ScaleContext& context, std::int32_t position, ScaleModel model)
{
    context.progress.setGaugePosition(position);
    if (!trayInUse(context, context.optionsSource.options()))
        return;
    context.tray.setTrayPicture(context.progress.gauge().percent() / 5);
    // Every record of a bulk transfer sets the hint: it is put together in a
    // buffer that keeps its room from record to record.
    thread_local std::string hint;
    hint.assign("CAS LP ").append(trayModelText(model)).append("\r\n").append(context.LastCommandText);
    context.tray.setTrayHint(hint);
}

void EndCommand(ScaleContext& context)
{
    if (--context.BusyDepth > 0)
        return;
    // An unmatched call leaves the depth at 0 and restores the windows once more.
    context.BusyDepth = 0;
    const ProgramOptions options = context.optionsSource.options();
    context.progress.leaveBusyLook();
    context.progress.setGaugePosition(0);
    context.progress.setGaugePercentText(false);
    context.progress.setProgressLabelVisible(false);
    context.progress.setProgressLabel("");
    context.progress.setClosePortButtonEnabled(true);
    if (context.StopKeptDepth == 0)
        context.AbortFlag = 0;
    context.progress.clearActivityLabel();
    if (trayInUse(context, options)) {
        if (options.CB_ScalesServer)
            context.tray.setTrayPicture(kTrayServerPicture);
        else
            context.tray.hideTrayIcon();
    }
    // A program hidden in the tray comes back, whether or not a tray icon is
    // in use now: left hidden without one, nothing would bring it back.
    if (!options.CB_ScalesServer && !context.CmdLineJobActive && context.tray.trayHidden())
        context.tray.RestoreFromTray();
    if (!options.CB_ScalesServer)
        context.mainWindow.bringToFront();
    context.Link.busyStateEnded();
}

bool refusedWhileBusy(ScaleContext& context)
{
    if (context.BusyDepth == 0)
        return false;
    context.Log.LogLine(LogError, kCommandRunningText);
    return true;
}

StopRequestKept::StopRequestKept(ScaleContext& context) : context_(context)
{
    ++context_.StopKeptDepth;
}

StopRequestKept::~StopRequestKept()
{
    --context_.StopKeptDepth;
}

} // namespace vendrok::scale
