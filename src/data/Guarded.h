#pragma once
// The guarded call every window makes around the data layer: the work runs, and
// when a statement of it fails (DbError) the user is told why, as everywhere in
// the program, and the caller learns that the work did not finish. What ran
// before the failure stays done; nothing after it in the work runs. Other
// exceptions pass through untouched.
//
//     if (!Guarded([&] { count = Sql::count(...); }))
//         return;
//     const std::optional<QString> name = GuardedValue([&] { return Sql::scalar(...).toString(); });
//
// A `return` inside the work leaves only the work, not the caller.
#include "Sql.h"
#include <optional>
#include <type_traits>
#include <utility>

// Tells the user what failed (the error box of the program).
void ShowDbError(const DbError& error);

// Runs work; false (the error shown) when a statement of it failed.
template <class Work>
bool Guarded(Work&& work)
{
    static_assert(std::is_void_v<std::invoke_result_t<Work&>>,
                  "Guarded drops what the work returns; use GuardedValue for a value");
    try {
        work();
        return true;
    } catch (const DbError& e) {
        ShowDbError(e);
        return false;
    }
}

// What work returns; nothing (the error shown) when a statement of it failed.
template <class Work>
auto GuardedValue(Work&& work) -> std::optional<std::invoke_result_t<Work&>>
{
    static_assert(!std::is_void_v<std::invoke_result_t<Work&>>, "GuardedValue needs a value; use Guarded");
    try {
        return work();
    } catch (const DbError& e) {
        ShowDbError(e);
        return std::nullopt;
    }
}
