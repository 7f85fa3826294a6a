#pragma once

#include "bilesenler/bolum_yigini.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazeleme.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>

class QStackedLayout;

// The home route of the root stack: shows the full-window screen that the
// session's state calls for, made afresh each time the state changes.
class AnaKapi : public QWidget
{
    Q_OBJECT
public:
    explicit AnaKapi(QWidget *ebeveyn = nullptr);
    QWidget *ekran() const { return ekran_; }

private:
    void durumuIzle();
    std::optional<OturumDurumu> durum_;
    QWidget *ekran_ = nullptr;
};

// Paints the theme's page background behind its child.
class Cerceve : public QWidget
{
    Q_OBJECT
public:
    explicit Cerceve(QWidget *cocuk, QWidget *ebeveyn = nullptr);

protected:
    void paintEvent(QPaintEvent *olay) override;
};

// The root view: owns the long-lived services and the root navigation stack,
// follows the session's state, asks before the program closes, closes every
// page and dialog of the root stack when a session ends and binds F5.
class Kavrola : public QWidget, public KokYigini
{
    Q_OBJECT
public:
    struct Hizmetler
    {
        std::unique_ptr<ApiIstemcisi> istemci;
        std::unique_ptr<TelefonGizliDeposu> gizliDepo;
        std::unique_ptr<Oturum> oturum;
    };

    explicit Kavrola(Hizmetler hizmetler, QWidget *ebeveyn = nullptr);
    ~Kavrola() override;

    Oturum &oturum() const { return *hizmetler_.oturum; }
    TazelemeSurucusu &surucu() { return surucu_; }
    AnaKapi *kapi() const { return kapi_; }

    // The root view of a widget's window, if it has one.
    static Kavrola *bul(const QWidget *w);

    // Pushes a page onto the root stack, above every screen.
    void sayfaAc(QWidget *sayfa) override;
    // Closes a page of the root stack (a page that is not there is closed).
    static void sayfaKapat(QWidget *sayfa);
    // Pops every page and closes every dialog, leaving the home gate.
    void ilkSayfayaDon();
    int sayfaSayisi() const;
    bool soruAcik() const { return soruAcik_; }

    QCoro::Task<bool> cikisSor();

protected:
    void yiginindenCikar(QWidget *sayfa) override;
    void closeEvent(QCloseEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void durumDegisti();
    void temaDegisti(bool koyu);

    Hizmetler hizmetler_;
    TazelemeSurucusu surucu_;
    std::unique_ptr<OturumKapsami> kapsam_;
    QStackedLayout *yigin_;
    AnaKapi *kapi_;
    OturumDurumu sonDurum_ = OturumDurumu::yukleniyor;
    bool soruAcik_ = false;
    bool cikisOnaylandi_ = false;
    bool izleniyor_ = false;
};
