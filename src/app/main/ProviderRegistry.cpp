#include "main/ProviderRegistry.h"

ProviderRegistry::~ProviderRegistry()
{
    // A holder may refer to one made before it, never to one made after it.
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it)
        _entries[*it].instance.reset();
}

void ProviderRegistry::_add(std::type_index type, std::function<std::unique_ptr<QObject>()> factory)
{
    if (_find(type))
        throw std::logic_error(std::string("State holder registered twice: ") + type.name());
    _entries.push_back(Entry{type, std::move(factory), nullptr});
}

const ProviderRegistry::Entry *ProviderRegistry::_find(std::type_index type) const
{
    for (const Entry &entry : _entries) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

QObject &ProviderRegistry::_provider(std::type_index type)
{
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry &entry = _entries[i];
        if (entry.type != type)
            continue;
        if (!entry.instance) {
            // A factory that looks itself up would otherwise recurse without end.
            if (entry.creating)
                throw std::logic_error(std::string("State holder looked up while it is being made: ") + type.name());
            entry.creating = true;
            std::unique_ptr<QObject> made;
            try {
                made = entry.factory();
            } catch (...) {
                _entries[i].creating = false;
                throw;
            }
            // The factory may have made other holders, which can move nothing: _entries only
            // grows through add, never during a look-up.
            _entries[i].creating = false;
            _entries[i].instance = std::move(made);
            _creationOrder.push_back(i);
        }
        return *_entries[i].instance;
    }
    throw std::logic_error(std::string("State holder not registered: ") + type.name());
}
