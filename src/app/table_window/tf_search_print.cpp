#include "app/table_print/table_print.h"
#include "app/table_window/tf_search.h"
#include "platform/ui/control_error.h"

namespace vendrok::app {

void TF_Search::N4Click()
{
    std::string failure;
    try {
        tablePrint_->N4Click();
    } catch (const ui::ControlError& error) {
        // No room for a row on the page, or a file that cannot be written.
        failure = error.what();
    }
    if (!failure.empty())
        ShowSystemError(failure, "N4");
}

} // namespace vendrok::app
