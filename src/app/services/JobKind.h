#pragma once

// What a job of the scheduler runs. All kinds share one limit; a kind can be held back on its
// own (pausing the queue holds conversions).
enum class JobKind { conversion, edit, download };
