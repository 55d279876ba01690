#pragma once

namespace vendrok::exchange {

class DataFileLoad;

// The scale server's merge of an input file's goods (the load's goods set,
// not empty) into the scale's database (the store's goods): a new PLU is added, a
// changed one replaced, and each is marked for upload; with the option
// CB_AlwaysDownload on an unchanged one too. Every difference is logged
// field by field. An unchanged record the file brings again starts its age
// anew and loses a delete mark it had (it is then written again). The write
// mode is memory only for the merge and as it was afterwards. Ends with
// MarkOldGoods.
void mergeGoodsIntoDatabase(DataFileLoad& load);

} // namespace vendrok::exchange
