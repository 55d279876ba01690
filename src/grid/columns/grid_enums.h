#pragma once

#include <QFlags>

namespace vendrok::grid {

enum TColumnButtonStyleEx { cbsAuto, cbsEllipsis, cbsNone, cbsUpDown, cbsDropDown };
enum TSortMarkerEx { smNoneEx, smUpEx, smDownEx };
enum TTextOrientationEx { tohHorizontal, tohVertical };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
// The grid window's border.
enum TBorderStyle { bsNone, bsSingle };

// What kind of cell a column shows (computed from the column, never stored).
enum TColumnKind {
    ckPlain = 0,
    ckPickList = 1,
    ckLookup = 2,
    ckKeyPickList = 3,
    ckKeyImageList = 4,
    ckCheckboxes = 5
};

// The grid's options as the table windows set them.
enum TDBGridOption {
    dgEditing = 1 << 0,
    dgAlwaysShowEditor = 1 << 1,
    dgTitles = 1 << 2,
    dgIndicator = 1 << 3,
    dgColumnResize = 1 << 4,
    dgColLines = 1 << 5,
    dgRowLines = 1 << 6,
    dgTabs = 1 << 7,
    dgRowSelect = 1 << 8,
    dgAlwaysShowSelection = 1 << 9,
    dgConfirmDelete = 1 << 10,
    dgCancelOnExit = 1 << 11,
    dgMultiSelect = 1 << 12,
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

enum TDBGridExOption {
    dghFixed3D = 1 << 0,
    dghFrozen3D = 1 << 1,
    dghFooter3D = 1 << 2,
    dghData3D = 1 << 3,
    dghResizeWholeRightPart = 1 << 4,
    dghHighlightFocus = 1 << 5,
    dghClearSelection = 1 << 6,
    dghFitRowHeightToText = 1 << 7,
    dghAutoSortMarking = 1 << 8,
    dghMultiSortMarking = 1 << 9,
    dghIncSearch = 1 << 10,
    dghPreferIncSearch = 1 << 11,
    dghRowHighlight = 1 << 12,
    dghDblClickOptimizeColWidth = 1 << 13,
    dghEnterAsTab = 1 << 14,
    dghTraceColSizing = 1 << 15, // a dragged column edge sizes the column as the mouse moves
};
Q_DECLARE_FLAGS(TDBGridExOptions, TDBGridExOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridExOptions)

// Automatic: a press on a selected cell of a multi-select grid waits for
// the mouse to move and then starts dragging the selection.
enum TDragMode { dmManual, dmAutomatic };

enum TDBGridExAllowedOperation { alopInsertEx = 1, alopUpdateEx = 2, alopDeleteEx = 4, alopAppendEx = 8 };
Q_DECLARE_FLAGS(TDBGridExAllowedOperations, TDBGridExAllowedOperation)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridExAllowedOperations)

} // namespace vendrok::grid
