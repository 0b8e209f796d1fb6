/*
 * Shows a failed statement's message in the program's error box, for Guarded and GuardedValue.
 */
#include "Guarded.h"
#include "MessageService.h"

void ShowDbError(const DbError& error)
{
    ShowError(error.message());
}
