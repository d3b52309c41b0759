// The archive-aware stream set: installed in the stream table so that a data
// file is served from the archive beside its folder when one holds it, and
// from the plain file otherwise.  Initialisation, the key string and
// StreamTable_Select are declared in shell/kit.h.
#pragma once

#include "shell/kit.h"
#include "shell/stream_table.h"
