/*
 * Shows a school's interactive boards on one scrolling page: today's unlock code, the boards
 * themselves and the announcements on their lock screens. The content comes from TahtaVerisi,
 * whose degisti signal runs guncelle() and rewrites all three sections; actions ask TahtaVerisi
 * for a change instead of editing the rows. The actions are coroutines of one shape: ask if
 * needed, check through a QPointer that the screen still exists, run the request, report the
 * result. bildirerek() turns a failure into a notification, and showing a file or a link ends in a
 * GosterEkrani page on the section stack.
 */
#include "ekranlar/tahta/tahta_ekrani.h"

#include "bilesenler/dosya_secimi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/tahta_parcalari.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "bilesenler/bolum_yigini.h"
#include "ekranlar/tahta/tahta_pencereleri.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor tahtaMavisi = QColor::fromRgba(0xFF34558B);

// The file dialog of a display: documents and pictures, several at once.
// It opens over whatever modal view is on top, so it stays usable above the
// waiting view.
QCoro::Task<QStringList> dosyaSec(QPointer<QWidget> baglam, QStringList uzantilar)
{
    // Each extension goes in twice, so "pdf" gives "*.pdf *.PDF"; on some platforms the patterns
    // are matched by case.
    QStringList desenler;
    for (const QString &u : uzantilar)
        desenler << QStringLiteral("*.") + u << QStringLiteral("*.") + u.toUpper();
    // Without a modal view the dialog belongs to the given screen. That is a guarded pointer, so
    // it is null rather than dangling if the screen has gone.
    QWidget *ust = QApplication::activeModalWidget();
    if (!ust)
        ust = baglam;
    return dosya_secimi::acmaPenceresi()(ust, QStringLiteral("Tahtada açılacak dosyayı seçin"),
                                         QStringLiteral("Belgeler ve görseller (") + desenler.join(QLatin1Char(' '))
                                             + QLatin1Char(')'),
                                         true);
}

// A step without a value, as one that gives true once done.
QCoro::Task<bool> tamamlanir(QCoro::Task<> is)
{
    // Gives bildirerek() something to put into its optional, which cannot hold void. An exception
    // from the step passes through this wait unchanged and is reported there.
    co_await std::move(is);
    co_return true;
}

// The outlined button shared by the page's add and retry actions.
QPushButton *yumusakDugme(const QString &metin, Ikon ikon, QWidget *ebeveyn)
{
    QPushButton *b = ortak::dugme(metin, DugmeRolu::cerceveli, std::nullopt, std::nullopt, ebeveyn);
    ortak::ikonVer(b, ikon, 20);
    b->setMinimumHeight(44);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Builds the page from top to bottom, connects it to the data and only then starts loading. The
// section builders must run before the lists that fill them, and the first guncelle() needs both.
TahtaEkrani::TahtaEkrani(QWidget *ebeveyn, TahtaVerisi::Sureler sureler, TahtaVerisi::Saat saat)
    : QWidget(ebeveyn)
    , oturum_(OturumKapsami::oku())
    , veri_(new TahtaVerisi(oturum_, sureler, std::move(saat), this))
{
    // A board or announcement changed since the list showed it.
    veri_->degisimSorusu = [ben = QPointer<TahtaEkrani>(this)](QString metin, QString onay) -> QCoro::Task<bool> {
        // The data object may ask after the screen has gone; the answer is then no, as if the user
        // had declined.
        if (!ben)
            co_return false;
        co_return co_await ortak::sor(ben, QStringLiteral("Kayıt başka bir yerden değişti"), metin, QStringLiteral("Vazgeç"),
                                      onay, std::nullopt, tema_renk::kirmizi);
    };
    setObjectName(QStringLiteral("tahta_ekrani"));
    dosyaSecici_ = [ben = QPointer<QWidget>(this)](QStringList uzantilar) { return dosyaSec(ben, uzantilar); };
    // The clipboard is read when the function is called, so the link question gets what was copied
    // last and not what was there when the screen opened.
    pano_ = [] {
        const QClipboard *pano = QGuiApplication::clipboard();
        return pano ? pano->text() : QString();
    };

    auto *sayfa = new QWidget;
    auto *dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    dis->addWidget(ustCubuk());

    auto *kaydirma = new QScrollArea(sayfa);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *govde = new QWidget;
    auto *orta = new QHBoxLayout(govde);
    orta->setContentsMargins(20, 8, 20, 28);
    auto *sutun = new QWidget(govde);
    sutun->setMaximumWidth(720);
    orta->addStretch();
    orta->addWidget(sutun, 100);
    orta->addStretch();
    auto *d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(16);
    // Wrapping the card makes it the target of the first step in yonlendirmeAdimlari().
    d->addWidget(kartHedefi_.sar(sifreKartiKur()));
    d->addWidget(tahtaBolumuKur());
    tahtaEkle_ = yumusakDugme(QStringLiteral("Etkileşimli tahta ekle"), Ikon::arti, sutun);
    tahtaEkle_->setObjectName(QStringLiteral("tahta_ekle"));
    connect(tahtaEkle_, &QPushButton::clicked, this, [this] { tahtaEkle(); });
    d->addWidget(tahtaEkle_);
    d->addWidget(duyuruBolumuKur());
    d->addStretch();
    kaydirma->setWidget(govde);
    dis->addWidget(kaydirma, 1);
    // These come after the section builders, which create the two layouts. Both lists also get the
    // scroll area, because they build their rows as the page scrolls.
    satirlar_ = new TembelListe(satirDuzeni_, 0, kaydirma);
    duyurular_ = new TembelListe(duyuruDuzeni_, 0, kaydirma);
    bosYerler_ = new BosYerler(this);

    yonlendirme_ = new YonlendirmeAlani(QStringLiteral("tahta"), false, [this] { return yonlendirmeAdimlari(); },
                                        sayfa, this);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(yonlendirme_);

    // Its own 20 s poll keeps the list current; the periodic signal is
    // ignored and only the immediate one reloads.
    tazelenir_ = Tazelenir::ekranIcin(this, [v = veri_] { return v->tazele(); }, {false, {}});
    connect(veri_, &TahtaVerisi::degisti, this, &TahtaEkrani::guncelle);
    // A change of the session renews the school's name in the title; while there is no profile the
    // old title stays.
    OturumKapsami::of(this, [this] {
        if (const auto &profil = oturum_.profil())
            ustBaslik_->setMetinler(profil->okul.baslikAdi(), QStringLiteral("Etkileşimli Tahta"));
    });
    // Draws the state without data first, which shows the loading view. Loading starts after the
    // signal is connected and the widgets stand, so its first result finds something to draw on.
    guncelle();
    veri_->baslat();
}

// Builds the title bar with the menu for actions on all boards at once. The title is empty until a
// profile is known and is filled by the session callback in the constructor.
QWidget *TahtaEkrani::ustCubuk()
{
    auto *cubuk = new QWidget;
    cubuk->setFixedHeight(64);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(24, 0, 16, 0);
    const auto &profil = oturum_.profil();
    ustBaslik_ = new UstBaslik(profil ? profil->okul.baslikAdi() : QString(), QStringLiteral("Etkileşimli Tahta"), cubuk);
    cd->addWidget(ustBaslik_, 1);

    diger_ = new QToolButton(cubuk);
    diger_->setObjectName(QStringLiteral("diger"));
    diger_->setToolTip(QStringLiteral("Diğer"));
    diger_->setAccessibleName(QStringLiteral("Diğer"));
    diger_->setAutoRaise(true);
    diger_->setPopupMode(QToolButton::InstantPopup);
    // Hides the small arrow Qt draws on a button that has a menu.
    diger_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    ortak::rolVer(diger_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(diger_, Ikon::daha, 22);
    digerMenusu_ = new QMenu(diger_);
    // The first field is the word the handler below acts on: "kilitle" and "kapat" are sent as
    // they stand by hepsineKomut(), while "anahtar" is known to this screen only. The labels hold
    // Turkish letters and are therefore read as UTF-8.
    const struct
    {
        const char *deger;
        const char *metin;
        Ikon ikon;
    } girdiler[] = {{"kilitle", "Bütün etkileşimli tahtaları kilitle", Ikon::kilit},
                    {"kapat", "Bütün etkileşimli tahtaları kapat", Ikon::guc},
                    {"anahtar", "Tahta şifrelerini yenile", Ikon::anahtar}};
    for (const auto &g : girdiler) {
        QAction *eylem = digerMenusu_->addAction(ortak::temaIkonu(g.ikon, ortak::TemaRengi::yazi), QString::fromUtf8(g.metin));
        eylem->setData(QString::fromLatin1(g.deger));
    }
    // The choice is made by the stored word and not by the label, so a label can be reworded
    // freely. A new entry is sent to all boards as a command unless it gets a branch here.
    connect(digerMenusu_, &QMenu::triggered, this, [this](QAction *eylem) {
        const QString deger = eylem->data().toString();
        if (deger == QLatin1String("anahtar"))
            anahtariYenile();
        else
            hepsineKomut(deger);
    });
    diger_->setMenu(digerMenusu_);
    cd->addWidget(diger_);
    return cubuk;
}

// Builds the card of today's code. Its texts start empty and kartiGuncelle() decides which of them
// are seen.
QWidget *TahtaEkrani::sifreKartiKur()
{
    auto *kart = new Kart(nullptr, 20, 20);
    sifreKarti_ = kart;
    kart->setObjectName(QStringLiteral("sifre_karti"));
    auto *ust = new QHBoxLayout;
    ust->setSpacing(12);
    ust->addWidget(new IconTile(Ikon::anahtar, tahtaMavisi, 40, kart));
    ust->addWidget(ortak::etiket(QStringLiteral("Bugünün etkileşimli tahta şifresi"), AppTheme::yazi(15, 700),
                                 ortak::TemaRengi::yazi, kart),
                   1);
    kart->duzen()->addLayout(ust);

    auto *satir = new QHBoxLayout;
    auto *yazilar = new QVBoxLayout;
    yazilar->setSpacing(6);
    sifreDurumu_ = ortak::etiket(QString(), AppTheme::yazi(14), ortak::TemaRengi::ikincilYazi, kart);
    sifreDurumu_->setObjectName(QStringLiteral("sifre_durumu"));
    sifreDurumu_->setWordWrap(true);
    rakamlar_ = new SifreRakamlari(std::nullopt, 28, kart);
    rakamlar_->setObjectName(QStringLiteral("sifre"));
    kartSatiri_ = ortak::etiket(QString(), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, kart);
    kartSatiri_->setObjectName(QStringLiteral("kart_satiri"));
    kartSatiri_->setWordWrap(true);
    eskiSatir_ = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, kart);
    eskiSatir_->setObjectName(QStringLiteral("eski_sifre"));
    eskiSatir_->setWordWrap(true);
    for (QWidget *w : std::initializer_list<QWidget *>{sifreDurumu_, rakamlar_, kartSatiri_, eskiSatir_})
        yazilar->addWidget(w);
    satir->addLayout(yazilar, 1);
    goz_ = new QToolButton(kart);
    goz_->setObjectName(QStringLiteral("goz"));
    goz_->setAutoRaise(true);
    ortak::rolVer(goz_, DugmeRolu::ikon);
    goz_->setIconSize(QSize(26, 26));
    // The press goes straight to the data object, which holds whether the code is visible. The
    // card changes when kartiGuncelle() reads that back, so hiding by itself and hiding by hand
    // take the same path.
    connect(goz_, &QToolButton::clicked, veri_, &TahtaVerisi::sifreyiGoster);
    satir->addWidget(goz_, 0, Qt::AlignVCenter);
    kart->duzen()->addLayout(satir);
    return kart;
}

// Builds the board section as a stack of four views, of which tahtalariGuncelle() shows one:
// error, loading, no boards, or the list with its search field.
QWidget *TahtaEkrani::tahtaBolumuKur()
{
    auto *bolum = new QWidget;
    auto *d = new QVBoxLayout(bolum);
    d->setContentsMargins(0, 8, 0, 0);
    d->setSpacing(10);
    bagliSayisi_ = ortak::etiket(QString(), AppTheme::yazi(12, 600), ortak::TemaRengi::ikincilYazi, bolum);
    bagliSayisi_->setObjectName(QStringLiteral("bagli_sayisi"));
    tahtaBasligi_ = new SectionLabel(QStringLiteral("Etkileşimli tahtalar"), Ikon::tahta, bagliSayisi_, bolum);
    tahtaBasligi_->setObjectName(QStringLiteral("tahta_basligi"));
    d->addWidget(tahtaBasligi_);

    auto *icerik = new QWidget(bolum);
    tahtaIcerik_ = new QStackedLayout(icerik);

    listeHataAlani_ = new QWidget(icerik);
    auto *hd = new QVBoxLayout(listeHataAlani_);
    hd->setContentsMargins(0, 0, 0, 0);
    listeHatasi_ = new BilgiKutusu(QString(), tema_renk::kirmizi, Ikon::hata, listeHataAlani_);
    listeHatasi_->setObjectName(QStringLiteral("liste_hatasi"));
    tekrarDene_ = yumusakDugme(QStringLiteral("Tekrar dene"), Ikon::yenile, listeHataAlani_);
    tekrarDene_->setObjectName(QStringLiteral("tekrar_dene"));
    // Captures the data object and not the screen, and that object is also the connection's
    // context, so the connection ends with it.
    connect(tekrarDene_, &QPushButton::clicked, veri_, [v = veri_] { v->yukle(); });
    hd->addWidget(listeHatasi_);
    hd->addWidget(tekrarDene_, 0, Qt::AlignLeft);
    tahtaIcerik_->addWidget(listeHataAlani_);

    listeYukleniyor_ = new NobetSaatiYukleniyor(64, QStringLiteral("Tahtalar yükleniyor…"), icerik);
    listeYukleniyor_->setObjectName(QStringLiteral("liste_yukleniyor"));
    auto *yukleniyorKutusu = new QWidget(icerik);
    auto *yd = new QHBoxLayout(yukleniyorKutusu);
    yd->setContentsMargins(0, 16, 0, 16);
    yd->addWidget(listeYukleniyor_, 0, Qt::AlignHCenter);
    // Must stay the second view: tahtalariGuncelle() picks it by index 1, while the other three
    // are picked by their widgets.
    tahtaIcerik_->addWidget(yukleniyorKutusu);

    bosListe_ = new BilgiKutusu(QStringLiteral("Henüz tahta eklenmedi. Tahtaya kilit programını kurun; tahtanın ekranında "
                                               "çıkan karekodu aşağıdaki \"Etkileşimli tahta ekle\" ile okutun."),
                                tahtaMavisi, Ikon::bilgi, icerik);
    bosListe_->setObjectName(QStringLiteral("bos_liste"));
    tahtaIcerik_->addWidget(bosListe_);

    listeAlani_ = new QWidget(icerik);
    auto *ld = new QVBoxLayout(listeAlani_);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(10);
    arama_ = new QLineEdit(listeAlani_);
    arama_->setObjectName(QStringLiteral("arama"));
    arama_->setPlaceholderText(QStringLiteral("Tahta ara"));
    arama_->setAccessibleName(QStringLiteral("Tahta ara"));
    arama_->setClearButtonEnabled(true);
    arama_->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    // Each keystroke runs the whole list update, which filters the boards already held.
    connect(arama_, &QLineEdit::textChanged, this, &TahtaEkrani::tahtalariGuncelle);
    // Shown only once a list of nine or more has come.
    arama_->hide();
    ld->addWidget(arama_);
    // Stays empty here; satirlar_ puts the rows in once a list has come.
    satirDuzeni_ = new QVBoxLayout;
    satirDuzeni_->setSpacing(10);
    ld->addLayout(satirDuzeni_);
    tahtaIcerik_->addWidget(listeAlani_);
    d->addWidget(icerik);
    return bolum;
}

// Builds the announcement section. duyurulariGuncelle() keeps it hidden until a list has come, so
// an unanswered request is not shown as "no announcements".
QWidget *TahtaEkrani::duyuruBolumuKur()
{
    duyuruBolumu_ = new QWidget;
    duyuruBolumu_->setObjectName(QStringLiteral("duyurular"));
    auto *d = new QVBoxLayout(duyuruBolumu_);
    d->setContentsMargins(0, 16, 0, 0);
    d->setSpacing(10);
    d->addWidget(new SectionLabel(QStringLiteral("Kilit ekranı duyuruları"), Ikon::megafon, nullptr, duyuruBolumu_));
    duyuruYok_ = ortak::etiket(QStringLiteral("Duyuru yok. Eklenen duyuru bütün tahtaların kilit ekranında görünür."),
                               AppTheme::yazi(13.5), ortak::TemaRengi::ikincilYazi, duyuruBolumu_);
    duyuruYok_->setObjectName(QStringLiteral("duyuru_yok"));
    duyuruYok_->setWordWrap(true);
    d->addWidget(duyuruYok_);
    duyuruDuzeni_ = new QVBoxLayout;
    duyuruDuzeni_->setSpacing(10);
    d->addLayout(duyuruDuzeni_);
    // The room the section keeps after a deletion stays empty above the
    // button, which stays where it was.
    d->addStretch();
    duyuruEkle_ = yumusakDugme(QStringLiteral("Duyuru ekle"), Ikon::megafon, duyuruBolumu_);
    duyuruEkle_->setObjectName(QStringLiteral("duyuru_ekle"));
    connect(duyuruEkle_, &QPushButton::clicked, this, [this] { duyuruEkle(); });
    d->addWidget(duyuruEkle_, 0, Qt::AlignLeft);
    return duyuruBolumu_;
}

// Rewrites all three sections on each change, whatever changed. The guided tour counts as ready
// once a board list has arrived, even an empty one.
void TahtaEkrani::guncelle()
{
    kartiGuncelle();
    tahtalariGuncelle();
    duyurulariGuncelle();
    yonlendirme_->setHazir(veri_->tahtaListesi().has_value());
}

// Draws the card in one of three states: no code, with a text saying whether the internet is
// missing or loading goes on; a code that is hidden; and a code in plain view.
void TahtaEkrani::kartiGuncelle()
{
    const auto &bugun = veri_->bugunSifresi();
    const bool gorunur = veri_->sifreGorunur();
    sifreDurumu_->setVisible(!bugun);
    sifreDurumu_->setText(veri_->internetsiz() ? QStringLiteral("İnternet yok ve bugünün şifresi telefonda saklı değil.")
                                               : QStringLiteral("Yükleniyor..."));
    rakamlar_->setVisible(bugun.has_value());
    // The digits are handed over only while they may be seen; otherwise the widget gets nothing,
    // not a covered code.
    rakamlar_->ayarla(bugun && gorunur ? std::optional(bugun->sifre) : std::nullopt);
    const QString satir = tahta::kartSatiri(bugun, veri_->yarinSifresi(), gorunur, veri_->internetsiz());
    kartSatiri_->setText(satir);
    kartSatiri_->setVisible(bugun.has_value() && !satir.isEmpty());
    // The old code's line shows with the code. When the code hides (by
    // itself or by hand) the line keeps its room, as it read, while the
    // pointer is over the screen, so the boards below stay where the user
    // is about to click; while the code is hidden a new answer (a renewed
    // key, a board taken out) changes nothing in it: the list stands still.
    if (gorunur) {
        // Needs both codes: if today's is missing, the line about the old one goes too.
        const bool eski = bugun && veri_->eskiSifre();
        eskiSatir_->setText(eski ? tahta::eskiSifreSatiri(*veri_->eskiSifre()) : QString());
        eskiSatir_->setVisible(eski);
    } else if (!eskiSatir_->isHidden()) {
        bosYerler_->gizle(eskiSatir_);
    }
    goz_->setVisible(bugun.has_value());
    // The tooltip names what the next press does, not the present state, and serves screen readers
    // as well.
    goz_->setToolTip(gorunur ? QStringLiteral("Gizle") : QStringLiteral("Göster"));
    goz_->setAccessibleName(goz_->toolTip());
    ortak::ikonVer(goz_, gorunur ? Ikon::gozKapali : Ikon::goz, 26);
}

// Chooses the view of the board section and brings the rows up to date. A missing list means none
// has been loaded yet, while an empty one means the school has no boards; the two lead to
// different views. Typing in the search field runs it too.
void TahtaEkrani::tahtalariGuncelle()
{
    const auto &liste = veri_->tahtaListesi();
    tahtaBasligi_->setMetin(liste ? QStringLiteral("Etkileşimli tahtalar (%1)").arg(liste->size())
                                  : QStringLiteral("Etkileşimli tahtalar"));
    bagliSayisi_->setVisible(liste && !liste->isEmpty());
    if (liste)
        bagliSayisi_->setText(QString::number(tahta::bagliSayisi(*liste)) + QStringLiteral(" bağlı"));

    // Drops the rows before one of the other views is shown, so satirlar() returns no boards from
    // an earlier list. With a count of zero there is nothing to build and the builder can be
    // empty.
    if (!liste || liste->isEmpty())
        satirlar_->kur(0, {});
    if (!liste) {
        // Checked only while no list is held: if a later reload fails, the boards already shown
        // stay in place and the error does not replace them.
        if (veri_->listeHatasi()) {
            listeHatasi_->setMetin(*veri_->listeHatasi());
            tahtaIcerik_->setCurrentWidget(listeHataAlani_);
        } else {
            tahtaIcerik_->setCurrentIndex(1);
        }
        return;
    }
    if (liste->isEmpty()) {
        tahtaIcerik_->setCurrentWidget(bosListe_);
        return;
    }
    tahtaIcerik_->setCurrentWidget(listeAlani_);
    // The search is offered from nine boards on; with fewer no filter
    // stays in force unseen. A field that goes (nine boards became eight)
    // keeps its room while the pointer is over the screen, so the rows
    // under it stay where the user is aiming.
    const bool aranir = liste->size() > 8;
    if (aranir)
        arama_->show();
    else if (!arama_->isHidden())
        bosYerler_->gizle(arama_);
    // Taken once, so that all rows of one update are measured against the same moment.
    const QDateTime simdi = veri_->simdi();
    // The result holds positions in the full list and not records. With eight boards or fewer an
    // empty text is passed, so words left in the hidden field filter nothing.
    const QList<qsizetype> listelenen = tahta::suz(*liste, aranir ? arama_->text() : QString());
    const auto mesgul = veri_->mesgulTahtalar();
    // Maps a shown row to its record: with positions {0, 3}, row 1 gives the board at index 3.
    // Both lists are captured by value because rows are also built later, while scrolling, when
    // the data object may already hold another list; copying a QList only shares its data.
    const auto kayit = [liste = *liste, listelenen](qsizetype sira) { return liste.at(listelenen.at(sira)); };
    // A row stands for its board: the 20 s poll, a command's answer or a
    // colleague's change shows in the board's own row where it stands, and
    // a board that came or went above moves it, not its record.
    satirlar_->yenile(
        listelenen.size(),
        [this, kayit, mesgul, simdi](qsizetype sira) -> QWidget * {
            // A copy for this row; its callbacks get the record from the row itself and not from
            // this variable.
            const tahta::TahtaKaydi t = kayit(sira);
            // Pressed again while its command waits, the lock sends nothing
            // and says so: the board's state is known only from the answer.
            return new TahtaSatiri(
                t, mesgul.contains(t.id), simdi, [this](const tahta::TahtaKaydi &k) { tahtaIslemleri(k); },
                [this](const tahta::TahtaKaydi &k) {
                    // Sends the opposite of the state the row shows, so a locked board is asked to
                    // open. komut() may still put a question first.
                    komut(k, k.kilitli ? QStringLiteral("ac") : QStringLiteral("kilitle"));
                },
                [this](const tahta::TahtaKaydi &k) {
                    ortak::bildir(this, k.ad + QStringLiteral(": önceki komut sürüyor; bu basışla komut gönderilmedi."));
                },
                listeAlani_);
        },
        [kayit](qsizetype sira) { return kayit(sira).id.toUtf8(); });
    // Rows that were kept are not built again, so each is given its present record here. The loop
    // runs over the rows built so far, which can be fewer than the boards listed.
    for (qsizetype sira = 0; sira < satirlar_->satirlar().size(); ++sira) {
        const tahta::TahtaKaydi t = kayit(sira);
        // The cast holds because the builder above makes nothing but TahtaSatiri.
        static_cast<TahtaSatiri *>(satirlar_->satirlar()[sira])->guncelle(t, mesgul.contains(t.id), simdi);
    }
    // The tour's second step points at the first row, which can be another board after each
    // update. If a search finds nothing, the target is left as it was.
    if (!satirlar_->satirlar().isEmpty())
        satirHedefi_.sar(satirlar_->satirlar().front());
}

// Brings the announcement section up to date. Without a list the section is hidden and its rows
// are dropped.
void TahtaEkrani::duyurulariGuncelle()
{
    const auto &liste = veri_->duyuruListesi();
    duyuruBolumu_->setVisible(liste.has_value());
    if (!liste) {
        duyurular_->kur(0, {});
        return;
    }
    // An announcement gone (deleted here, or by a colleague) leaves the
    // section as tall as it was while the pointer is over the screen: a
    // page scrolled to its end would otherwise scroll back by a row and
    // move the boards above under the pointer.
    if (duyuruBolumu_->isVisible() && liste->size() < duyurular_->toplam())
        bosYerler_->boyunuTut(duyuruBolumu_, duyuruBolumu_->height());
    duyuruYok_->setVisible(liste->isEmpty());
    // Built as the page scrolls like the boards above them: the newest and
    // the expired ones at the end are all reachable and deletable.
    duyurular_->yenile(
        liste->size(),
        [this, liste = *liste](qsizetype i) -> QWidget * {
            // The row's delete handler captures this copy, so a press acts on the announcement
            // that was shown even if the list has been replaced since.
            const tahta::Duyuru d = liste.at(i);
            return new DuyuruSatiri(d, [this, d] { duyuruSil(d); }, duyuruBolumu_);
        },
        [liste = *liste](qsizetype i) { return tahta::satirAnahtari(liste.at(i)); });
}

// Returns the rows built so far, not one for each board: rows further down the page do not exist
// until it is scrolled to them. duyuruSatirlari() works the same way.
QList<TahtaSatiri *> TahtaEkrani::satirlar() const
{
    QList<TahtaSatiri *> sonuc;
    for (QWidget *w : satirlar_->satirlar())
        sonuc.append(static_cast<TahtaSatiri *>(w));
    return sonuc;
}

QList<DuyuruSatiri *> TahtaEkrani::duyuruSatirlari() const
{
    QList<DuyuruSatiri *> sonuc;
    for (QWidget *w : duyurular_->satirlar())
        sonuc.append(static_cast<DuyuruSatiri *>(w));
    return sonuc;
}

// The steps hold the addresses of the two target members, so they must not be used after the
// screen is gone.
QList<YonlendirmeAdimi> TahtaEkrani::yonlendirmeAdimlari() const
{
    return {{&kartHedefi_, QStringLiteral("Bugünün tahta şifresi"),
             QStringLiteral("Etkileşimli tahtanın kilidini bu 6 haneli şifreyle açın. Şifre her gün değişir; dokununca "
                            "görünür, 20 saniye sonra kendiliğinden gizlenir. İnternet yokken de telefonda saklı olan "
                            "çıkar.")},
            {&satirHedefi_, QStringLiteral("Tahtalar"),
             QStringLiteral("Tahtaya dokunup açabilir, kilitleyebilir, kapatabilir ya da güncelleyebilirsiniz. Sağdaki "
                            "kilit düğmesi tek dokunuşla kilitler / açar.")}};
}

// --- Actions

void TahtaEkrani::hataBildir(std::exception_ptr hata)
{
    // The last argument marks the notification as an error.
    ortak::bildir(this, goster::hataMetni(hata), true);
}

// Waits for a step and turns its exception into a notification, so a caller only has to test the
// result: empty means failed and already reported. If T is itself an optional or a pointer the
// caller tests twice, once for failure and once for "nothing to do".
template <typename T>
QCoro::Task<std::optional<T>> TahtaEkrani::bildirerek(QCoro::Task<T> is)
{
    QPointer<TahtaEkrani> ben(this);
    std::exception_ptr hata;
    try {
        co_return std::optional<T>(co_await std::move(is));
    } catch (...) {
        hata = std::current_exception();
    }
    // The exception was kept so that it can be reported after the handler. If the screen went away
    // during the wait there is nowhere to show it and it is dropped.
    if (ben)
        ben->hataBildir(hata);
    co_return std::nullopt;
}

// Puts a prepared question to the user; only one marked as dangerous gets the red button.
QCoro::Task<bool> TahtaEkrani::onay(tahta::Onay onay)
{
    return ortak::sor(this, onay.baslik, onay.metin, QStringLiteral("Vazgeç"), onay.dugme, std::nullopt,
                      onay.tehlikeli ? std::optional(tema_renk::kirmizi) : std::nullopt);
}

// Sends one command to one board, after a question if komutOnayi() returns one for it. The record
// and the command are taken by value: the coroutine outlives the call that started it, and
// references could dangle after the first wait.
QCoro::Task<> TahtaEkrani::komut(tahta::TahtaKaydi tahta, QString komut)
{
    QPointer<TahtaEkrani> ben(this);
    if (const auto soru = tahta::komutOnayi(komut, tahta, veri_->enYeniSurum())) {
        const bool evet = co_await onay(*soru);
        if (!ben || !evet)
            co_return;
    }
    auto is = ben->veri_->komut(tahta, komut);
    co_await ben->bildirimle(std::move(is));
}

// Runs a request that may answer with a notification. The outer optional is empty if the request
// failed, which has been reported by then; the inner one is empty if it succeeded and has nothing
// to say.
QCoro::Task<> TahtaEkrani::bildirimle(QCoro::Task<std::optional<tahta::Bildirim>> is)
{
    QPointer<TahtaEkrani> ben(this);
    const auto bildirim = co_await bildirerek(std::move(is));
    if (ben && bildirim && *bildirim)
        ortak::bildir(ben, (*bildirim)->metin, (*bildirim)->hata);
}

// Sends a command to all boards. Unlike komut() it asks each time, and a successful answer is
// shown as plain text.
QCoro::Task<> TahtaEkrani::hepsineKomut(QString komut)
{
    QPointer<TahtaEkrani> ben(this);
    const bool evet = co_await onay(tahta::hepsineOnayi(komut));
    if (!ben || !evet)
        co_return;
    auto is = ben->veri_->hepsineKomut(komut);
    const std::optional<QString> metin = co_await ben->bildirerek(std::move(is));
    if (ben && metin)
        ortak::bildir(ben, *metin);
}

// Opens the list of actions for one board and starts the chosen one. These are started without
// waiting, and each takes its own copy of the record.
QCoro::Task<> TahtaEkrani::tahtaIslemleri(tahta::TahtaKaydi tahta)
{
    QPointer<TahtaEkrani> ben(this);
    const std::optional<QString> secilen =
        co_await tahta_pencereleri::islemSec(this, tahta, tahta_pencereleri::islemler(tahta, veri_->enYeniSurum()));
    if (!ben || !secilen)
        co_return;
    const QString &s = *secilen;
    // The named choices are handled by this screen; any other word falls through to komut() and is
    // sent to the board as it stands. A new action that is not a board command therefore needs its
    // own branch here.
    if (s == QLatin1String("dosya"))
        ben->dosyaGoster(tahta);
    else if (s == QLatin1String("baglanti"))
        ben->baglantiGoster(tahta);
    else if (s == QLatin1String("ad"))
        ben->adDegistir(tahta);
    else if (s == QLatin1String("bakim"))
        ben->bakimSifresi(tahta);
    else if (s == QLatin1String("cikar"))
        ben->cikar(tahta);
    else
        ben->komut(tahta, s);
}

// Renews the boards' codes after a question with a checkbox for a lost or stolen board.
QCoro::Task<> TahtaEkrani::anahtariYenile()
{
    QPointer<TahtaEkrani> ben(this);
    const tahta_pencereleri::KutuluSoru soru{
        Ikon::anahtar, QStringLiteral("Tahta şifreleri yenilensin mi?"),
        QStringLiteral("Okulun bütün etkileşimli tahtalarının günlük şifresi değişir. Bağlı tahtalar yeni şifreyi "
                       "hemen alır; internetsiz tahtalarda eski şifre, tahta internete bağlanana kadar (en çok 7 "
                       "gün) geçerli kalır. Şifrenin öğrencilere yayıldığını düşünüyorsanız kullanın."),
        QStringLiteral("Bir tahta çalındı / kayboldu"),
        QStringLiteral("Eski şifreler hemen geçersiz olur; internetsiz tahtalar bağlanana kadar telefondaki "
                       "şifreyle açılmaz."),
        QStringLiteral("Yenile"), false};
    // Three outcomes: empty means the user cancelled, otherwise the value tells whether the box
    // was ticked. An unticked box is still a yes, so the test below is for a value and not for
    // true.
    const std::optional<bool> calindi = co_await tahta_pencereleri::kutuluSor(this, soru);
    if (!ben || !calindi)
        co_return;
    auto is = ben->veri_->anahtariYenile(*calindi);
    // Empty means the request failed and was reported; false ends quietly, and only true brings
    // the message.
    const std::optional<bool> yenilendi = co_await ben->bildirerek(std::move(is));
    if (ben && yenilendi && *yenilendi)
        ortak::bildir(ben, QStringLiteral("Tahta şifreleri yenilendi. Bağlı tahtalar yeni şifreyi birkaç saniye içinde "
                                          "alır."));
}

// The dialog hands back a list of announcements, which becomes the one held by the data object
// without another load from here. An empty result leaves everything as it is.
QCoro::Task<> TahtaEkrani::duyuruEkle()
{
    QPointer<TahtaEkrani> ben(this);
    std::optional<QList<tahta::Duyuru>> liste = co_await DuyuruPenceresi::ac(this, oturum_);
    if (ben && liste)
        ben->veri_->duyurulariAyarla(std::move(*liste));
}

QCoro::Task<> TahtaEkrani::duyuruSil(tahta::Duyuru duyuru)
{
    // Takes a hold on this announcement's id and keeps it in a local while the question and the
    // request run. A second press on the same row finds the id taken and stops here, so there is
    // no second question.
    const auto tutus = silinenDuyurular_.al(duyuru.id);
    if (!tutus)
        co_return;
    QPointer<TahtaEkrani> ben(this);
    const tahta::Onay soru{QStringLiteral("Duyuru silinsin mi?"), duyuru.metin, QStringLiteral("Sil"), true};
    const bool evet = co_await onay(soru);
    if (!ben || !evet)
        co_return;
    // The deletion returns no value, so it is wrapped to give bildirerek() something to hold.
    auto is = tamamlanir(ben->veri_->duyuruSil(duyuru.id));
    co_await ben->bildirerek(std::move(is));
}

// Adds a board through its own dialog, then names it in a message and loads the list again, so the
// new row comes from the data object and is not put together here.
QCoro::Task<> TahtaEkrani::tahtaEkle()
{
    QPointer<TahtaEkrani> ben(this);
    const std::optional<Json> tahta = co_await TahtaEklePenceresi::ac(this, oturum_);
    if (!ben || !tahta)
        co_return;
    // The type is checked first because get<std::string>() throws if the value is not a string. A
    // missing name reads as null and gives an empty text.
    const QString ad = tahta->value("ad", Json()).is_string()
        ? QString::fromStdString((*tahta)["ad"].get<std::string>())
        : QString();
    ortak::bildir(ben, ad + QStringLiteral(" okula eklendi. Tahtanın kilit ekranı birkaç saniye içinde açılır."));
    ben->veri_->tahtalariYukle(false);
}

// Asks for a new name, with the present one filled in, and sends it together with the record the
// user saw.
QCoro::Task<> TahtaEkrani::adDegistir(tahta::TahtaKaydi tahta)
{
    QPointer<TahtaEkrani> ben(this);
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Ad"), tahta.ad, false, 40}};
    const std::optional<QStringList> metinler =
        co_await MetinFormu::goster(this, alanlar, QStringLiteral("Tahtanın adı"),
                                    tahta.ad + QStringLiteral(" tahtasının yeni adı."), QStringLiteral("Kaydet"));
    if (!ben || !metinler)
        co_return;
    // value(0) gives an empty text if the form returned no entry, where an index access would be
    // out of bounds.
    auto is = ben->veri_->adDegistir(tahta, metinler->value(0));
    co_await ben->bildirimle(std::move(is));
}

// Fetches the maintenance code first and opens its window only once it is there, so a failure
// brings just the notification and no empty window.
QCoro::Task<> TahtaEkrani::bakimSifresi(tahta::TahtaKaydi tahta)
{
    QPointer<TahtaEkrani> ben(this);
    auto is = veri_->bakimSifresi(tahta);
    const std::optional<TahtaVerisi::BakimSifresi> sifre = co_await bildirerek(std::move(is));
    if (!ben || !sifre)
        co_return;
    co_await tahta_pencereleri::bakimSifresiGoster(ben, tahta.ad, sifre->sifre, sifre->saat);
}

// Takes a board out of the school. As in duyuruSil() a hold on the id keeps a second press from
// asking again, and as in anahtariYenile() an empty answer cancels while the value carries the
// checkbox.
QCoro::Task<> TahtaEkrani::cikar(tahta::TahtaKaydi tahta)
{
    const auto tutus = cikarilanlar_.al(tahta.id);
    if (!tutus)
        co_return;
    QPointer<TahtaEkrani> ben(this);
    const tahta_pencereleri::KutuluSoru soru{
        Ikon::baglantiKes, tahta.ad + QStringLiteral(" okuldan çıkarılsın mı?"),
        QStringLiteral("Tahta listeden kalkar ve eşleştirme ekranına döner. Yeniden kullanmak için tahtadaki "
                       "karekod yeniden okutulmalı. Çıkarılan tahta okulun şifre anahtarını bildiği için tahta "
                       "şifreleri de yenilenir."),
        QStringLiteral("Tahta çalındı / kayboldu"), QStringLiteral("Eski şifreler hemen geçersiz olur."),
        QStringLiteral("Çıkar"), true};
    const std::optional<bool> calindi = co_await tahta_pencereleri::kutuluSor(this, soru);
    if (!ben || !calindi)
        co_return;
    auto is = ben->veri_->cikar(tahta, *calindi);
    co_await ben->bildirimle(std::move(is));
}

// Keeps a waiting view open while the given work runs and passes on its result or its exception.
// The work comes as a function so that it starts after the view is open.
QCoro::Task<TahtaGosterim::Gosterim>
TahtaEkrani::ilerlerken(QString mesaj, std::function<QCoro::Task<TahtaGosterim::Gosterim>()> islem)
{
    // Guarded, because the view can be destroyed by something else while the work is still
    // running.
    QPointer<tahta_pencereleri::BeklemePenceresi> bekleme = new tahta_pencereleri::BeklemePenceresi(mesaj, window());
    bekleme->open();
    TahtaGosterim::Gosterim sonuc;
    std::exception_ptr hata;
    // The exception is caught only so that the waiting view is closed on failure too; it is thrown
    // again below.
    try {
        sonuc = co_await islem();
    } catch (...) {
        hata = std::current_exception();
    }
    // Exactly the view opened here: a message or page opened meanwhile
    // (the session's end, for one) stays.
    if (bekleme)
        bekleme->kapat();
    // Thrown after the view has closed, so the notification bildirerek() makes of it does not
    // compete with a waiting view.
    if (hata)
        std::rethrow_exception(hata);
    co_return sonuc;
}

// Lets the user choose a file, sends it to the board and opens the remote for it. The chooser runs
// inside the work, so the waiting view is already open when the file dialog appears.
QCoro::Task<> TahtaEkrani::dosyaGoster(tahta::TahtaKaydi tahta)
{
    QPointer<TahtaEkrani> ben(this);
    Oturum &oturum = oturum_;
    // Copied out of the member, so that the work started below does not reach back into the
    // screen, which may close meanwhile.
    const TahtaGosterim::DosyaSecici secici = dosyaSecici_;
    // Named: GCC 12 destroys a capturing lambda passed in a co_await twice.
    const auto ac = [&oturum, tahta, secici] { return TahtaGosterim::dosyaAc(oturum, tahta.ad, tahta.id, secici); };
    auto is = ilerlerken(QStringLiteral("Dosya tahtaya gönderiliyor…"), ac);
    std::optional<TahtaGosterim::Gosterim> gosterim = co_await bildirerek(std::move(is));
    // The two tests differ: the first fails if an error was reported, the second if the work ended
    // without a display to control.
    if (ben && gosterim && *gosterim)
        co_await ben->gosterimiAc(std::move(*gosterim));
}

// Asks for an address, offering the clipboard's text to the question, and opens it on the board.
// The address is checked before anything is sent, so a refused one brings only an error message.
QCoro::Task<> TahtaEkrani::baglantiGoster(tahta::TahtaKaydi tahta)
{
    QPointer<TahtaEkrani> ben(this);
    const std::optional<QString> adres = co_await tahta_pencereleri::baglantiSor(this, tahta.ad, pano_());
    if (!ben || !adres)
        co_return;
    // The board's browser gets web addresses only.
    if (!tahta::acilabilirBaglanti(*adres)) {
        ortak::bildir(ben, QStringLiteral("Yalnızca http:// ya da https:// ile başlayan bağlantılar açılabilir."), true);
        co_return;
    }
    Oturum &oturum = ben->oturum_;
    // Holds its own copies of the address and the board and refers to the session directly, not
    // through the screen.
    const auto ac = [&oturum, adres, tahta] { return TahtaGosterim::baglantiAc(oturum, *adres, tahta.ad, tahta.id); };
    auto is = ben->ilerlerken(QStringLiteral("Bağlantı tahtaya gönderiliyor…"), ac);
    std::optional<TahtaGosterim::Gosterim> gosterim = co_await ben->bildirerek(std::move(is));
    if (ben && gosterim && *gosterim)
        co_await ben->gosterimiAc(std::move(*gosterim));
}

// Moves the display into a new remote, which owns it from here on, and puts that page on the
// section stack.
QCoro::Task<> TahtaEkrani::gosterimiAc(TahtaGosterim::Gosterim gosterim)
{
    auto *sayfa = new GosterEkrani(std::move(gosterim), gosterSureleri_);
    sayfa->setWindowTitle(QStringLiteral("Tahta kumandası"));
    // Gives the page the keyboard at once, so Escape and Alt+Left reach its key handler without a
    // click first.
    sayfa->setFocus();
    return BolumYigini::acVeBekle(this, sayfa, QSize(560, 760));
}
