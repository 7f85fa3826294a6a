#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class Oturum;
class QTabBar;
class QVBoxLayout;
class UstBaslik;

// "Yönetim & Ayarlar": the title and seven tabs. Only the tab on show exists,
// so a tab loads its data afresh each time it comes into view.
class YonetimEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit YonetimEkrani(QWidget *ebeveyn = nullptr);

    QTabBar *sekmeler() const { return sekmeler_; }
    // The content of the tab on show.
    QWidget *gosterilen() const { return icerik_; }
    UstBaslik *baslik() const { return baslik_; }

private:
    // A tab chosen in the bar: the tab shown asks first when it holds unsaved
    // work, and stays when the user keeps it.
    QCoro::Task<> sekmeSecildi(int sira);
    void sekmeyiGoster(int sira);
    void basligiGuncelle();

    UstBaslik *baslik_;
    QTabBar *sekmeler_;
    QVBoxLayout *alan_;
    QPointer<QWidget> icerik_;
    int gosterilen_ = 0;
};

// A page opened from the administration: the back button and the two-line
// title over its body.
class YonetimSayfasi : public QWidget
{
    Q_OBJECT
public:
    YonetimSayfasi(const QString &baslik, QWidget *govde, QWidget *ebeveyn = nullptr);
    QString baslik() const { return baslik_; }
    void kapat();

private:
    void basligiGuncelle();
    QString baslik_;
    UstBaslik *ust_;
};

// Tab 1: the way to the open sessions, then the teacher accounts.
class OgretmenlerSekmesi : public QWidget
{
    Q_OBJECT
public:
    explicit OgretmenlerSekmesi(QWidget *ebeveyn = nullptr);
};

// Tab 2: cards that open the duty rosters (the boarding one first, when the
// school has a boarding house).
class NobetCizelgesiSekmesi : public QWidget
{
    Q_OBJECT
public:
    explicit NobetCizelgesiSekmesi(QWidget *ebeveyn = nullptr);
};

namespace yonetim_ekrani {

// Opens a screen as a page on the navigation stack of the section that holds
// `baglam` (in a window of its own outside the shell) and completes when the
// page is closed.
QCoro::Task<> ac(QWidget *baglam, QWidget *ekran);

// The keys of the school's open student lists in their fixed order: the
// general list always, the others when the school has their module.
QStringList acikListeler(const Oturum &oturum);
// A list's label ("Genel öğrenci", "Yemekhane", …); the key for any other.
QString listeEtiketi(const QString &anahtar);

} // namespace yonetim_ekrani
