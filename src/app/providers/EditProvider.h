#pragma once

#include <QObject>

class EditService;

// The state holder of the Edit screen, over the edit service.
// For now it hands its screen the EditService; what the screen shows is added here.
class EditProvider : public QObject {
    Q_OBJECT
public:
    explicit EditProvider(EditService &editService, QObject *parent = nullptr);

    EditService &editService() const { return _editService; }

signals:
    void changed();

private:
    EditService &_editService;
};
