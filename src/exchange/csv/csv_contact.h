// One CSV record made into a Contact by what its header says each column
// holds: values of a kind in order of preference, addresses gathered from
// their columns, a birthday given in three columns put together, and the
// values of columns no field takes under their header names, for the report.
#pragma once

#include <cstddef>

#include "exchange/contact/contact.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_tokenizer.h"

namespace dorano {

// A record with more or fewer cells than the header is taken as far as its
// cells go, with a notice.
Contact ContactFromRecord(const ColumnMap& map, const CsvRecord& record);

}  // namespace dorano
