#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

// The state holders of an application context, looked up by type. Each is registered as a factory
// and made on its first look-up, exactly once; it lives as long as the registry (the context), and
// the holders are destroyed in the reverse order of their making.
class ProviderRegistry {
public:
    ProviderRegistry() = default;
    ~ProviderRegistry();
    ProviderRegistry(const ProviderRegistry &) = delete;
    ProviderRegistry &operator=(const ProviderRegistry &) = delete;

    // Registers the factory of `P`; a second registration of the same type replaces nothing and
    // throws std::logic_error (two holders of one kind would split the state).
    template<typename P>
    void add(std::function<std::unique_ptr<P>()> factory)
    {
        static_assert(std::is_base_of_v<QObject, P>);
        _add(typeid(P), [factory = std::move(factory)]() -> std::unique_ptr<QObject> { return factory(); });
    }

    // The one holder of type `P`, made now if this is the first look-up. std::logic_error for a
    // type that was never registered.
    template<typename P>
    P &provider()
    {
        return static_cast<P &>(_provider(typeid(P)));
    }

    // Whether the holder of `P` has been made (for tests and diagnostics).
    template<typename P>
    bool isCreated() const
    {
        const Entry *entry = _find(typeid(P));
        return entry && entry->instance;
    }

private:
    struct Entry {
        std::type_index type;
        std::function<std::unique_ptr<QObject>()> factory;
        std::unique_ptr<QObject> instance;
        bool creating = false;
    };

    void _add(std::type_index type, std::function<std::unique_ptr<QObject>()> factory);
    QObject &_provider(std::type_index type);
    const Entry *_find(std::type_index type) const;

    std::vector<Entry> _entries;
    // Indexes into _entries in the order the holders were made.
    std::vector<size_t> _creationOrder;
};
