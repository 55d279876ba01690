// vendrok-gridprobe [--rows N] [--size WxH] [--end] [--editable] [--rtl]
//                   [--multiselect] [--tracking] [--png FILE]
// Shows a grid over a generated table of N rows (default 100000), at its
// last record with --end; with --editable its cells can be edited (text,
// pick list, date and lookup cells); --rtl reads right to left;
// --multiselect lets the mouse and Shift select rows, rectangles and columns
// (with the indicator column); with --tracking the grid follows the scroll
// bars' thumbs while they are dragged; with --png it renders the grid into
// the file and ends.
#include "gridprobe/probe_table.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    int rows = 100000;
    int width = 900;
    int height = 600;
    const char* png = nullptr;
    bool atEnd = false;
    bool editable = false;
    bool rightToLeft = false;
    bool multiSelect = false;
    bool tracking = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            rows = std::stoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--end"))
            atEnd = true;
        else if (!std::strcmp(argv[i], "--editable"))
            editable = true;
        else if (!std::strcmp(argv[i], "--rtl"))
            rightToLeft = true;
        else if (!std::strcmp(argv[i], "--multiselect"))
            multiSelect = true;
        else if (!std::strcmp(argv[i], "--tracking"))
            tracking = true;
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
            png = argv[++i];
        else {
            std::fprintf(stderr, "usage: vendrok-gridprobe [--rows N] [--size WxH] [--end] [--editable] "
                                 "[--rtl] [--multiselect] [--tracking] "
                                 "[--png FILE]\n");
            return 2;
        }
    }
    QApplication app(argc, argv);
    vendrok::gridprobe::ProbeTable probe(rows, editable ? vendrok::gridprobe::ProbeMode::Editable
                                                        : vendrok::gridprobe::ProbeMode::ReadOnly);
    probe.grid().setWindowTitle(QString("vendrok-gridprobe: %1 rows").arg(rows));
    if (rightToLeft)
        probe.grid().setLayoutDirection(Qt::RightToLeft);
    if (multiSelect)
        probe.grid().SetOptions(probe.grid().Options() | vendrok::grid::dgMultiSelect |
                                vendrok::grid::dgIndicator);
    probe.grid().VertScrollBar().SetTracking(tracking);
    probe.grid().HorzScrollBar().SetTracking(tracking);
    probe.show(width, height);
    if (atEnd)
        probe.table().last();
    if (png) {
        if (!probe.render().save(QString::fromLocal8Bit(png))) {
            std::fprintf(stderr, "cannot write %s\n", png);
            return 1;
        }
        return 0;
    }
    return app.exec();
}
