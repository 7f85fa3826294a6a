#include "bilesenler/hizli_giris.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kisalan_liste.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int uzunBasmaSuresi = 500;

QString ayrintiSatiri(const Ogrenci &o)
{
    QStringList parcalar{QStringLiteral("No ") + o.numara};
    const QString sinif = o.sinifGosterim();
    if (!sinif.isEmpty())
        parcalar.append(sinif);
    if (!o.koy.isEmpty())
        parcalar.append(o.koy);
    if (!o.oda.isEmpty())
        parcalar.append(QStringLiteral("Oda ") + o.oda);
    return parcalar.join(QStringLiteral("  •  "));
}

// The shown student's card: the name, the details and the caller's buttons.
// `basildi` runs when one of the caller's buttons is pressed.
Kart *numaraKarti(const Ogrenci &o, const NumaraPaneli::Dugmeler &dugmeler, const NumaraPaneli::Tamam &tamam,
                  QWidget *ebeveyn, const std::function<void()> &basildi = {})
{
    auto *kart = new Kart(ebeveyn, 16, 14);
    kart->setObjectName(QStringLiteral("ogrenci_karti"));
    // A name of 80 letters is shortened to the sheet's width rather than
    // widening it under the keys; its tooltip holds it whole.
    auto *ad = new ortak::KisalanEtiket(o.tamAd(), kart);
    ad->setObjectName(QStringLiteral("ogrenci_adi"));
    ad->setTextFormat(Qt::PlainText);
    ad->setFont(AppTheme::yazi(17, 700));
    ortak::temaRengiVer(ad, ortak::TemaRengi::yazi);
    kart->duzen()->addWidget(ad);
    kart->duzen()->addWidget(ortak::etiket(ayrintiSatiri(o), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, kart));
    if (dugmeler) {
        if (QWidget *w = dugmeler(kart, o, tamam))
            kart->duzen()->addWidget(w);
    }
    if (basildi) {
        for (QAbstractButton *d : kart->findChildren<QAbstractButton *>())
            QObject::connect(d, &QAbstractButton::clicked, kart, basildi);
    }
    return kart;
}

} // namespace

// --- RakamTusu

RakamTusu::RakamTusu(const QString &etiket, QWidget *ebeveyn)
    : QPushButton(etiket, ebeveyn)
{
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(AppTheme::yazi(22, 600));
    ortak::rolVer(this, DugmeRolu::cerceveli, ortak::TemaRengi::yazi);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!std::exchange(uzunOldu_, false))
            Q_EMIT dokunuldu();
    });
}

void RakamTusu::uzunBasmaKullan()
{
    uzun_ = new QTimer(this);
    uzun_->setSingleShot(true);
    uzun_->setInterval(uzunBasmaSuresi);
    connect(uzun_, &QTimer::timeout, this, [this] {
        uzunOldu_ = true;
        Q_EMIT uzunBasildi();
    });
    connect(this, &QPushButton::pressed, this, [this] {
        uzunOldu_ = false;
        uzun_->start();
    });
    connect(this, &QPushButton::released, uzun_, &QTimer::stop);
}

// --- RakamTuslari

RakamTuslari::RakamTuslari(QLineEdit *denetleyici, std::function<void(const QString &)> degisince, int enFazla,
                           QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , denetleyici_(denetleyici)
    , degisince_(std::move(degisince))
    , enFazla_(enFazla)
{
    setAccessibleName(QStringLiteral("Rakam tuşları"));
    denetleyici_->installEventFilter(this);
    // A number typed over the field's own text (pasted, edited by hand) is
    // the user's, not a marked one.
    connect(denetleyici_, &QLineEdit::textEdited, this, [this] { siradaki_ = false; });
    auto *izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(8);
    const QString etiketler = QStringLiteral("123456789");
    for (int i = 0; i < etiketler.size(); ++i) {
        auto *t = new RakamTusu(etiketler.mid(i, 1), this);
        // 11 is two presses of "1", however fast they come.
        ortak::tekrarBasilir(t);
        const QChar r = etiketler[i];
        connect(t, &RakamTusu::dokunuldu, this, [this, r] { bas(r); });
        izgara->addWidget(t, i / 3, i % 3);
    }
    auto *temizle = new RakamTusu(QStringLiteral("C"), this);
    ortak::rolVer(temizle, DugmeRolu::cerceveli, ortak::TemaRengi::ikincilYazi);
    connect(temizle, &RakamTusu::dokunuldu, this, [this] { yaz(QString()); });
    izgara->addWidget(temizle, 3, 0);
    auto *sifir = new RakamTusu(QStringLiteral("0"), this);
    ortak::tekrarBasilir(sifir);
    connect(sifir, &RakamTusu::dokunuldu, this, [this] { bas(QLatin1Char('0')); });
    izgara->addWidget(sifir, 3, 1);
    auto *geri = new RakamTusu(QString(), this);
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAccessibleName(QStringLiteral("Sil"));
    ortak::ikonVer(geri, Ikon::geri, 24);
    geri->uzunBasmaKullan();
    ortak::tekrarBasilir(geri);
    connect(geri, &RakamTusu::dokunuldu, this, &RakamTuslari::sil);
    connect(geri, &RakamTusu::uzunBasildi, this, [this] { yaz(QString()); });
    izgara->addWidget(geri, 3, 2);
}

void RakamTuslari::siradakiIcin(bool bekle)
{
    siradaki_ = bekle && !denetleyici_->text().isEmpty();
}

bool RakamTuslari::eventFilter(QObject *nesne, QEvent *olay)
{
    // Typing into the field follows the keys' rule: a digit after a mark
    // replaces the marked number, Backspace clears it.
    if (nesne == denetleyici_ && olay->type() == QEvent::KeyPress && siradaki_) {
        auto *tus = static_cast<QKeyEvent *>(olay);
        const bool rakam = tus->text().size() == 1 && tus->text().front().isDigit();
        if (rakam || tus->key() == Qt::Key_Backspace || tus->key() == Qt::Key_Delete) {
            yaz(rakam ? tus->text() : QString());
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

bool RakamTuslari::hepsiSecili() const
{
    const QString metin = denetleyici_->text();
    return !metin.isEmpty() && denetleyici_->hasSelectedText() && denetleyici_->selectionStart() == 0
           && denetleyici_->selectedText().size() == metin.size();
}

void RakamTuslari::bas(QChar rakam)
{
    if (siradaki_ || hepsiSecili())
        yaz(QString(rakam));
    else if (denetleyici_->text().size() < enFazla_)
        yaz(denetleyici_->text() + rakam);
}

void RakamTuslari::sil()
{
    const QString metin = denetleyici_->text();
    if (metin.isEmpty())
        return;
    yaz(siradaki_ || hepsiSecili() ? QString() : metin.chopped(1));
}

void RakamTuslari::yaz(const QString &metin)
{
    siradaki_ = false;
    denetleyici_->setText(metin);
    denetleyici_->setCursorPosition(int(metin.size()));
    if (degisince_)
        degisince_(metin);
}

RakamTusu *RakamTuslari::tus(const QString &etiket) const
{
    for (RakamTusu *t : findChildren<RakamTusu *>()) {
        if (t->text() == etiket || (etiket == QLatin1String("geri") && t->objectName() == etiket))
            return t;
    }
    return nullptr;
}

// --- NumaraPaneli

NumaraPaneli::NumaraPaneli(QWidget *ebeveyn, QString baslik, Dugmeler dugmeler, QString listeAdi,
                           std::function<QList<Ogrenci>()> ogrenciler)
    : QDialog(ebeveyn)
    , baslik_(std::move(baslik))
    , dugmeler_(std::move(dugmeler))
    , listeAdi_(std::move(listeAdi))
    , ogrenciler_(std::move(ogrenciler))
    , girilen_(new QLineEdit(this))
{
    setWindowTitle(baslik_);
    setMinimumWidth(420);
    girilen_->hide();
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 20, 24, 20);
    d->setSpacing(14);
    auto *b = ortak::etiket(baslik_, AppTheme::yazi(18, 700, -0.3), ortak::TemaRengi::yazi, this);
    d->addWidget(b);

    auto *ekran = new QWidget(this);
    auto *ed = new QHBoxLayout(ekran);
    ed->setContentsMargins(0, 0, 0, 0);
    auto *ikon = new QLabel(ekran);
    ortak::ikonVer(ikon, Ikon::kisi, 24, ortak::TemaRengi::ikincilYazi);
    numara_ = new QLabel(ekran);
    numara_->setObjectName(QStringLiteral("numara"));
    numara_->setTextFormat(Qt::PlainText);
    // As high as the typed figures from the start: the placeholder's smaller
    // type must not leave the keys to drop with the first digit.
    numara_->setMinimumHeight(QFontMetrics(AppTheme::yazi(30, 700, 4)).height());
    ed->addWidget(ikon);
    ed->addWidget(numara_, 1);
    d->addWidget(ekran);

    sonucIcerigi_ = new QWidget(this);
    // The area is as high as a found student's card, with a name of two
    // lines, from the start, so the keys below do not drop when the first
    // student is found.
    {
        Ogrenci o;
        o.ad = QStringLiteral("Ad");
        o.soyad = QStringLiteral("Soyad");
        o.numara = QStringLiteral("0");
        Kart *ornek = numaraKarti(o, dugmeler_, {}, this);
        ornek->hide();
        ornek->ensurePolished();
        ornek->layout()->activate();
        const int kart = std::max(ornek->sizeHint().height(),
                                  ornek->hasHeightForWidth() ? ornek->heightForWidth(minimumWidth() - 48) : 0);
        delete ornek;
        const int ikinciSatir = QFontMetrics(AppTheme::yazi(17, 700)).lineSpacing();
        sonucIcerigi_->setMinimumHeight(std::max(112, kart + ikinciSatir));
    }
    // The student shown, and the caller's buttons for him, follow the digits
    // typed: a press on them right after the last digit is aimed at them.
    ortak::girdiyleDegisir(sonucIcerigi_);
    sonuc_ = new QVBoxLayout(sonucIcerigi_);
    sonuc_->setContentsMargins(0, 0, 0, 0);
    d->addWidget(sonucIcerigi_);

    mesajEtiketi_ = new QLabel(this);
    mesajEtiketi_->setObjectName(QStringLiteral("mesaj"));
    mesajEtiketi_->setTextFormat(Qt::PlainText);
    mesajEtiketi_->setWordWrap(true);
    // Two lines kept for the result line, which comes after the first mark.
    mesajEtiketi_->setMinimumHeight(2 * mesajEtiketi_->fontMetrics().lineSpacing());
    ortak::yeriniKoru(mesajEtiketi_);
    mesajEtiketi_->hide();
    d->addWidget(mesajEtiketi_);

    tuslar_ = new RakamTuslari(girilen_, [this](const QString &) {
        secili_.reset();
        insa();
    }, 12, this);
    d->addWidget(tuslar_);
    insa();
}

void NumaraPaneli::tamam(const QString &mesaj, bool hata, const std::optional<QString> &yanitlanan)
{
    mesaj_ = mesaj;
    hata_ = hata;
    // Digits typed while the action ran started the next number: the answer
    // empties only the number it answered, and a failure leaves that number
    // to be tried again or corrected.
    const bool ayniNumara = !yanitlanan || girilen_->text() == *yanitlanan;
    if (ayniNumara && !hata) {
        secili_.reset();
        girilen_->clear();
    }
    if (ayniNumara)
        tuslar_->siradakiIcin(false);
    insa();
}

QString NumaraPaneli::sonucMetni() const
{
    for (const QLabel *l : sonucIcerigi_->findChildren<QLabel *>(QStringLiteral("sonuc_metni"))) {
        if (!l->isHidden())
            return l->text();
    }
    return {};
}

void NumaraPaneli::insa()
{
    const QString yazilan = girilen_->text();
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri renkler = AppTheme::renkler(koyu);
    if (yazilan.isEmpty()) {
        numara_->setText(QStringLiteral("Numara yazın"));
        numara_->setFont(AppTheme::yazi(22, 500));
        numara_->setStyleSheet(QStringLiteral("color: %1;").arg(renkler.ikincilYazi.name()));
    } else {
        numara_->setText(yazilan);
        numara_->setFont(AppTheme::yazi(30, 700, 4));
        numara_->setStyleSheet(QString());
    }

    const QList<Ogrenci> eslesen =
        yazilan.isEmpty() ? QList<Ogrenci>() : hizli_giris::numarayaGore(yazilan, ogrenciler_ ? ogrenciler_() : QList<Ogrenci>());
    gosterilen_ = secili_ ? secili_ : (eslesen.size() == 1 ? std::optional<Ogrenci>(eslesen.front()) : std::nullopt);

    ortak::duzeniBosalt(sonuc_);
    secenekler_.clear();
    if (gosterilen_) {
        QPointer<NumaraPaneli> ben(this);
        // Once a button of the card marks the student, the next digit
        // starts the next number, also while the mark is on its way.
        sonuc_->addWidget(numaraKarti(*gosterilen_, dugmeler_, [ben, yazilan](const QString &m, bool h) {
            if (ben)
                ben->tamam(m, h, yazilan);
        }, sonucIcerigi_, [ben] {
            if (ben)
                ben->tuslar_->siradakiIcin();
        }));
    } else if (eslesen.size() < 2) {
        const QString metin = yazilan.isEmpty()
                                  ? QStringLiteral("Numara yazınca öğrenci burada çıkar.")
                                  : listeAdi_ + QStringLiteral(" listesinde ") + yazilan
                                        + QStringLiteral(" numaralı öğrenci yok.");
        auto *l = ortak::etiket(metin, AppTheme::yazi(14),
                                yazilan.isEmpty() ? renkler.ikincilYazi : QColor::fromRgba(AppTheme::kehribar),
                                sonucIcerigi_);
        l->setObjectName(QStringLiteral("sonuc_metni"));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        sonuc_->addWidget(l);
    } else {
        auto *satir = new QWidget(sonucIcerigi_);
        auto *sd = new QHBoxLayout(satir);
        sd->setContentsMargins(0, 0, 0, 0);
        for (const Ogrenci &o : eslesen) {
            const QString etiket = (o.ad.trimmed() + QLatin1Char(' ') + o.soyad) + QStringLiteral(" (")
                                   + (o.birim.isEmpty() ? QStringLiteral("ana birim") : o.birim) + QLatin1Char(')');
            auto *cip = ortak::dugme(etiket, DugmeRolu::cerceveli, std::nullopt, std::nullopt, satir);
            // The choices share the sheet's width (less their own padding).
            kisalan_liste::dugmeMetni(cip, etiket, int(360 / eslesen.size()));
            cip->setFocusPolicy(Qt::NoFocus);
            connect(cip, &QPushButton::clicked, this, [this, o] {
                secili_ = o;
                insa();
            });
            sd->addWidget(cip);
            secenekler_.append(cip);
        }
        sd->addStretch();
        sonuc_->addWidget(satir);
    }

    if (mesaj_) {
        mesajEtiketi_->setText(*mesaj_);
        mesajEtiketi_->setStyleSheet(
            QStringLiteral("color: %1;").arg((hata_ ? renkler.hata : renkler.basari).name()));
        mesajEtiketi_->show();
    } else {
        mesajEtiketi_->hide();
    }
    // The sheet grows with what it shows (a student with the caller's
    // buttons is taller than before): wrapped texts let the layout ask for
    // less, and the new buttons know their size once they are laid out.
    QTimer::singleShot(0, this, [this] {
        if (const int yukseklik = sizeHint().height(); yukseklik > height())
            resize(width(), yukseklik);
    });
}

namespace hizli_giris {

QCoro::Task<> numaraPaneliAc(QWidget *baglam, QString baslik, NumaraPaneli::Dugmeler dugmeler, QString listeAdi,
                             std::function<QList<Ogrenci>()> ogrenciler)
{
    QPointer<NumaraPaneli> panel = new NumaraPaneli(baglam ? baglam->window() : nullptr, std::move(baslik),
                                                    std::move(dugmeler), std::move(listeAdi), std::move(ogrenciler));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    co_await ortak::pencereSonucu(panel);
}

} // namespace hizli_giris
