#pragma once

namespace loxera::test {

// The id of a process that this one started and that has ended since (its id is free again).
long ended_process_id();

}  // namespace loxera::test
