#include "scale/context/busy_state.h"

#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"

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
    AppServices& services = context.services;
    if (context.BusyDepth == 0) {
        const ProgramOptions options = services.options();
        if (trayInUse(context, options)) {
            services.showTrayIcon();
            services.setTrayPicture(0);
        }
        services.enterBusyLook(!options.CB_Break);
        services.setProgressLabelVisible(true);
    }
    ++context.BusyDepth;
    services.repaintMainWindow();
}

void ShowProgress(ScaleContext& context, std::int32_t position, ScaleModel model)
{
    AppServices& services = context.services;
    services.setGaugePosition(position);
    if (!trayInUse(context, services.options()))
        return;
    services.setTrayPicture(services.gauge().percent() / 5);
    // Every record of a bulk transfer sets the hint: it is put together in a
    // buffer that keeps its room from record to record.
    thread_local std::string hint;
    hint.assign("CAS LP ").append(trayModelText(model)).append("\r\n").append(context.LastCommandText);
    services.setTrayHint(hint);
}

void EndCommand(ScaleContext& context)
{
    if (--context.BusyDepth > 0)
        return;
    // An unmatched call leaves the depth at 0 and restores the windows once more.
    context.BusyDepth = 0;
    AppServices& services = context.services;
    const ProgramOptions options = services.options();
    services.leaveBusyLook();
    services.setGaugePosition(0);
    services.setGaugePercentText(false);
    services.setProgressLabelVisible(false);
    services.setProgressLabel("");
    services.setClosePortButtonEnabled(true);
    if (context.StopKeptDepth == 0)
        context.AbortFlag = 0;
    services.clearActivityLabel();
    if (trayInUse(context, options)) {
        if (options.CB_ScalesServer) {
            services.setTrayPicture(kTrayServerPicture);
        } else {
            services.hideTrayIcon();
            if (!context.CmdLineJobActive && services.trayHidden())
                services.RestoreFromTray();
        }
    }
    if (!options.CB_ScalesServer)
        services.bringToFront();
    context.Link.busyStateEnded();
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
