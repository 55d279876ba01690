#include "app/table_print/table_print.h"
#include "app/table_window/tf_search.h"
#include "grid/preview/preview_form.h"
#include "platform/ui/control_error.h"

namespace vendrok::app {

void TF_Search::N4Click()
{
    // The preview is a window of its own: over this modal window it would
    // take no clicks unless it is modal too.
    grid::TPreviewFormEx& preview = grid::SharedPreviewForm();
    if (preview.isHidden())
        preview.setWindowModality(Qt::ApplicationModal);
    const CloseAfterWork::Work work(closeAfterWork_);
    std::string failure;
    try {
        tablePrint_->N4Click();
    } catch (const ui::ControlError& error) {
        // No room for a row on the page, or a file that cannot be written.
        failure = error.what();
    }
    if (!failure.empty())
        ShowSystemError(failure, "N4");
    // The preview's page setup lays this window's table out again.
    closeAfterWork_.workWhileShown(preview);
}

} // namespace vendrok::app
