#pragma once

#include <QWidget>

#include <functional>

// One section of a page that is built again from its controller's state:
// rebuild() drops what it showed and shows what the builder gives.
class RebuiltSection : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;

    explicit RebuiltSection(Builder builder, QWidget *parent = nullptr);

    void rebuild();
    QWidget *content() const { return m_content; }

private:
    Builder m_builder;
    QWidget *m_content = nullptr;
};
