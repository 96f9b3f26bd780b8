#pragma once

#include "services/ConvertServiceException.h"

// A target size the file cannot be brought to. It reads as any other refusal of the service
// ("ConvertServiceException: 목표 크기가 너무 작습니다: …"); the command line tells it apart,
// since it is a wrong value the user gave rather than a failure.
class TargetSizeRefusedException : public ConvertServiceException {
public:
    using ConvertServiceException::ConvertServiceException;
};
