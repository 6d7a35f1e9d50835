/*
 * Instantiates the record code for packet rooms; SYNC_NamedRecord supplies the rest.
 */
#include "SYNC_Rooms.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SYNC_Rooms>;
