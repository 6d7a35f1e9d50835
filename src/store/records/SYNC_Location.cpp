/*
 * Instantiates the record code for packet locations; SYNC_NamedRecord supplies the rest.
 */
#include "SYNC_Location.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SYNC_Location>;
