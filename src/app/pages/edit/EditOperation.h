#pragma once

// The operations the Edit screen runs, each one edit of the edit service.
enum class EditOperation { trim, rotate, flip, resize, speed, merge };
