#pragma once
// A statement of a query window with its bound values, as the window hands it
// to a dataset of the data module: a bound statement like any other.
#include "BoundSql.h"

using QueryStatement = BoundSql;
