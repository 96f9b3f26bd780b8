#include "providers/ConvertProvider.h"

#include "services/ConvertService.h"

ConvertProvider::ConvertProvider(ConvertService &convertService, QObject *parent) : QObject(parent), _convertService(convertService) {}
