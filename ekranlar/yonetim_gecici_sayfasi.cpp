/*
 * Builds one scrolling page of student actions and school settings, all in the constructor. The
 * button row starts the student screens and flows with this page as their context, and the panels
 * below are widgets of their own. The school title and the boarding sections are taken from the
 * profile as it stands when the page is built.
 */
#include "ekranlar/yonetim_gecici_sayfasi.h"

#include "bilesenler/ogrenci_fotografi_ayari.h"
#include "bilesenler/ortak.h"
#include "bilesenler/sirali_adlar.h"
#include "cekirdek/oturum.h"
#include "ekranlar/ogrenci_akislari.h"
#include "ekranlar/ogrenci_formu.h"
#include "ekranlar/ogrenciler_ekrani.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

YonetimGeciciSayfasi::YonetimGeciciSayfasi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("yonetim_gecici_sayfasi"));
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the view instead of keeping its own size.
    kaydirma->setWidgetResizable(true);
    auto *icerik = new QWidget;
    auto *d = new QVBoxLayout(icerik);
    d->setContentsMargins(28, 20, 28, 28);
    d->setSpacing(14);
    const auto &profil = OturumKapsami::oku().profil();
    d->addWidget(new UstBaslik(profil ? profil->okul.baslikAdi() : QString(), QStringLiteral("Yönetim & Ayarlar"), icerik));

    d->addWidget(new SectionLabel(QStringLiteral("Öğrenciler"), Ikon::kisi, nullptr, icerik));
    auto *satir = new QHBoxLayout;
    // Adds one button to the row. The reference captures are fine because it is called only within
    // this constructor; the action itself is moved into the connection and ends with the page.
    const auto dugme = [&](const QString &ad, const QString &metin, std::function<void()> eylem) {
        auto *b = new QPushButton(metin, icerik);
        b->setObjectName(ad);
        connect(b, &QPushButton::clicked, this, std::move(eylem));
        satir->addWidget(b);
    };
    dugme(QStringLiteral("ogrenciler"), QStringLiteral("Öğrenciler"),
          [this] { OgrencilerEkrani::ac(this, QStringLiteral("tumu")); });
    dugme(QStringLiteral("mezunlar"), QStringLiteral("Mezunlar"),
          [this] { OgrencilerEkrani::ac(this, QStringLiteral("mezun")); });
    dugme(QStringLiteral("yeni_ogrenci"), QStringLiteral("Öğrenci ekle"), [this] {
        // The page is passed as a parameter, not captured: a coroutine copies its parameters into
        // its frame, while captures would vanish with this temporary lambda at the first
        // suspension.
        [](QPointer<QWidget> yer) -> QCoro::Task<> {
            // The message needs both a true result from the form and a page that still exists, as
            // it can be deleted while the form is open.
            if (co_await ogrenciler_ekrani::yeniOgrenciFormu(yer, OturumKapsami::oku()) && yer)
                ortak::bildir(yer, QStringLiteral("Öğrenci kaydedildi."));
        }(this);
    });
    dugme(QStringLiteral("sinif_atlat"), QStringLiteral("Sınıf atlat"),
          [this] { ogrenciler_ekrani::sinifAtlatAkisi(this, OturumKapsami::oku()); });
    dugme(QStringLiteral("atlatma_geri"), QStringLiteral("Bugünkü sınıf atlatmayı geri al"),
          [this] { ogrenciler_ekrani::sinifAtlatmayiGeriAlAkisi(this, OturumKapsami::oku()); });
    satir->addStretch();
    d->addLayout(satir);

    d->addWidget(new SectionLabel(QStringLiteral("Öğrenci fotoğrafları"), std::nullopt, nullptr, icerik));
    d->addWidget(new OgrenciFotografiAyari(icerik));
    d->addWidget(new SectionLabel(QStringLiteral("Kılık kıyafet kriterleri"), std::nullopt, nullptr, icerik));
    d->addWidget(SiraliAdlar::kriterler(icerik));
    // These two editors appear only for a school with the boarding module; with no profile they
    // are left out.
    if (profil && profil->okul.modulAcik(QStringLiteral("pansiyon"))) {
        d->addWidget(new SectionLabel(QStringLiteral("Pansiyon yoklamaları"), std::nullopt, nullptr, icerik));
        d->addWidget(SiraliAdlar::yoklamaTurleri(icerik));
        d->addWidget(new SectionLabel(QStringLiteral("Pansiyon izin türleri"), std::nullopt, nullptr, icerik));
        d->addWidget(SiraliAdlar::izinTurleri(icerik));
    }
    d->addStretch();
    // The scroll area takes ownership of the content here. QScrollArea wants the widget's layout
    // in place before this call, so it comes after the sections.
    kaydirma->setWidget(icerik);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kaydirma);
}
