#include "providers/EditProvider.h"

#include "services/EditService.h"

EditProvider::EditProvider(EditService &editService, QObject *parent) : QObject(parent), _editService(editService) {}
