/*
 * Instantiates the record code for packet collections; SYNC_NamedRecord supplies the rest.
 */
#include "SYNC_Collections.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SYNC_Collections>;
