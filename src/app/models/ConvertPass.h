#pragma once

// Where a conversion of several ffmpeg runs stands: pass `number` of `count` (a two-pass encode
// runs 1/2, then 2/2), or a further run because the result missed its target size (`refit`).
struct ConvertPass {
    int number = 1;
    int count = 1;
    bool refit = false;

    bool operator==(const ConvertPass &) const = default;
};
