#pragma once

#include <QWidget>

class AppContext;

// The root view the host places in its window.
class VireltaApp : public QWidget {
    Q_OBJECT
public:
    explicit VireltaApp(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &_context;
};
