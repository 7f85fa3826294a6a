#pragma once

#include <QFrame>

// A card outlined at paint time in the theme in force: thick in the accent
// while it stands for a choice that is taken, thin and faint otherwise. Its
// outline follows a switch of the theme by itself; a style sheet set on the
// card instead would polish its labels again and could give them back the
// colours they had before the switch.
class SecimKarti : public QFrame
{
    Q_OBJECT
public:
    explicit SecimKarti(double yaricap, QWidget *ebeveyn = nullptr);
    void setSecili(bool secili);
    bool secili() const { return secili_; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double yaricap_;
    bool secili_ = false;
};
