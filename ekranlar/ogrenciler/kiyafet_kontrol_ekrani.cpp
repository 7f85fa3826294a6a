#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

std::chrono::milliseconds KiyafetKontrolEkrani::yenilemeAraligi = 30s;
std::chrono::milliseconds KiyafetKontrolEkrani::geriAlmaSuresi = 3s;

namespace {

constexpr int azamiNot = 500;
using tema_renk::kirmizi;
using tema_renk::yesil;

// The three loads of a full load, sent together.
struct TamYukleme
{
    Json ogrenciler;
    Json kriterler;
    std::optional<Json> bugun;
};

} // namespace

// --- KiyafetKontrolEkrani

KiyafetKontrolEkrani::KiyafetKontrolEkrani(QWidget *ebeveyn)
    : OgrenciBulucuEkrani(true, ebeveyn)
    , kayitlar_(this, {[this](const Ogrenci &o) { sec(o); }, [this](const kiyafet::Ihlal &i) { duzelt(i); },
                       [this](const kiyafet::Ihlal &i) { sil(i); }, [this] { kontroluTamamla(); }})
{
    setObjectName(QStringLiteral("kiyafet_kontrol_ekrani"));
    // Leaving drops marks or a note of the chosen student that no save
    // carries, a save still on its way and the form of a save that failed:
    // the question names the students of the last two. Once the saves are
    // in, nothing is asked any more.
    KapanisSorusu::izle(
        this, [this] { return kaydedilmemisVar() || !sira_.hepsi().isEmpty() || !kalanlar_.isEmpty(); },
        [this] { return KapanisSorusu::sor(this, kapanisNotu()); });
    auto *kok = new QWidget;
    auto *d = new QVBoxLayout(kok);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto *ust = new QWidget(kok);
    auto *ud = new QHBoxLayout(ust);
    ud->setContentsMargins(24, 16, 20, 10);
    baslik_ = new UstBaslik(QString(), QStringLiteral("Kıyafet Kontrol"), ust);
    ud->addWidget(baslik_, 1);
    QPushButton *temizleDugmesi = ortak::ikonDugmesi(Ikon::yenile, QStringLiteral("Formu temizle"), std::nullopt, ust);
    temizleDugmesi->setObjectName(QStringLiteral("formu_temizle"));
    connect(temizleDugmesi, &QPushButton::clicked, this, &KiyafetKontrolEkrani::temizle);
    ud->addWidget(temizleDugmesi);
    d->addWidget(ust);

    auto *govdeKutusu = new QWidget(kok);
    govde_ = new QStackedLayout(govdeKutusu);
    yukleniyorSayfasi_ = new OrtadaYukleniyor(QStringLiteral("Öğrenciler yükleniyor…"), govdeKutusu);
    govde_->addWidget(yukleniyorSayfasi_);
    hataSayfasi_ = new QWidget(govdeKutusu);
    auto *hd = new QVBoxLayout(hataSayfasi_);
    hd->setContentsMargins(24, 24, 24, 24);
    hataKutusu_ = new BilgiKutusu(QString(), kirmizi, Ikon::hata, hataSayfasi_);
    hd->addWidget(hataKutusu_);
    QPushButton *tekrar = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile,
                                       std::nullopt, hataSayfasi_);
    tekrar->setObjectName(QStringLiteral("tekrar"));
    connect(tekrar, &QPushButton::clicked, this, [this] { yukle(); });
    hd->addWidget(tekrar, 0, Qt::AlignLeft);
    hd->addStretch();
    govde_->addWidget(hataSayfasi_);

    kaydirma_ = new QScrollArea(govdeKutusu);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setWidgetResizable(true);
    sayfa_ = new QWidget;
    govde_->addWidget(kaydirma_);
    d->addWidget(govdeKutusu, 1);

    auto *sd = new QVBoxLayout(sayfa_);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(14);
    Kart *arama = aramaKartiKur(sayfa_);
    QLineEdit *numara = numaraAlani();
    // Its clear button starts over: the whole form, not only the number.
    temizlemeDugmesi(numara, Ikon::kapat, [this] { temizle(); })->setObjectName(QStringLiteral("numarayi_temizle"));
    connect(numara, &QLineEdit::returnPressed, this, [this] { numaraAra(numaraAlani()->text()); });
    adAlani()->setClearButtonEnabled(true);
    // Under the keypad, the search by name with its matches, or the chosen
    // student's panel, in one room as high as the higher of the two: the
    // card holding the keypad keeps its size, and the keys stay still.
    auto *secimAlani = new QWidget(arama);
    auto *sa = new QVBoxLayout(secimAlani);
    sa->setContentsMargins(0, 0, 0, 0);
    sa->setSpacing(0);
    aramaBolgesi_ = new QWidget(secimAlani);
    auto *ad = new QVBoxLayout(aramaBolgesi_);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(arama->duzen()->spacing());
    arama->duzen()->removeWidget(adAlani());
    adAlani()->setParent(aramaBolgesi_);
    ad->addWidget(adAlani());
    sonucListesi_ = new OgrenciSonuclari(aramaBolgesi_);
    connect(sonucListesi_, &OgrenciSonuclari::secildi, this, [this](const Ogrenci &o) { sec(o); });
    ad->addWidget(sonucListesi_, 1);
    ipucu_ = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, aramaBolgesi_);
    ipucu_->setObjectName(QStringLiteral("alt_metin"));
    ipucu_->setWordWrap(true);
    ad->addWidget(ipucu_);
    bosListe_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::vurgu), Ikon::bilgi, aramaBolgesi_);
    bosListe_->setObjectName(QStringLiteral("alt_metin"));
    ad->addWidget(bosListe_);
    bulunamadi_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kehribar), Ikon::hata, aramaBolgesi_);
    bulunamadi_->setObjectName(QStringLiteral("alt_metin"));
    ad->addWidget(bulunamadi_);
    ad->addStretch();
    // The matches take the room of the longest list from the start.
    aramaBolgesi_->setMinimumHeight(adAlani()->sizeHint().height() + 2 * ad->spacing() + sonucListesi_->maximumHeight()
                                    + 2 * QFontMetrics(ipucu_->font()).lineSpacing());
    sa->addWidget(aramaBolgesi_);
    sa->addWidget(paneliKur(secimAlani));
    sa->addStretch();
    secimAlani->setMinimumHeight(std::max(aramaBolgesi_->minimumHeight(), panelBolgesi_->minimumHeight()));
    arama->duzen()->addWidget(secimAlani);
    sd->addWidget(arama);
    // The note comes right under the search, above the history: the
    // history, which arrives late and in any length, pushes nothing the
    // user is about to click or type into.
    notKarti_ = new Kart(sayfa_, 20, 18);
    notKarti_->duzen()->addWidget(new SectionLabel(QStringLiteral("Not (isteğe bağlı)"), Ikon::degistir, nullptr, notKarti_));
    not_ = new QPlainTextEdit(notKarti_);
    not_->setObjectName(QStringLiteral("not"));
    not_->setFixedHeight(64);
    connect(not_, &QPlainTextEdit::textChanged, this, [this] {
        if (not_->toPlainText().size() > azamiNot) {
            QString kisa = not_->toPlainText().left(azamiNot);
            not_->setPlainText(kisa);
            QTextCursor imlec = not_->textCursor();
            imlec.movePosition(QTextCursor::End);
            not_->setTextCursor(imlec);
        }
        // Written as the record has it: no question of which note stays.
        if (notSecimi_ && notMetni() == notSecimi_->kayittaki.trimmed()) {
            notSecimi_.reset();
            insa();
        }
        if (secili())
            seciliSayisiniGoster();
    });
    notKarti_->duzen()->addWidget(not_);
    notKarti_->duzen()->addWidget(ortak::etiket(QStringLiteral("Notu yazıp yukarıdaki İHLALİ KAYDET düğmesine basın."),
                                                AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, notKarti_));
    sd->addWidget(notKarti_);
    altBolge_ = new QWidget(sayfa_);
    auto *ab = new QVBoxLayout(altBolge_);
    ab->setContentsMargins(0, 0, 0, 0);
    ab->setSpacing(14);
    // The control card, today's list and the history, each in a place of
    // its own.
    const auto yerAc = [altBolge = altBolge_, ab] {
        auto *yer = new QWidget(altBolge);
        new QVBoxLayout(yer);
        yer->layout()->setContentsMargins(0, 0, 0, 0);
        yer->hide();
        ab->addWidget(yer);
        return yer;
    };
    kontrolYeri_ = yerAc();
    bugunListesi_ = kayitlar_.bugunListesi(bugunHedefi_, altBolge_);
    ab->addWidget(bugunListesi_);
    gecmisYeri_ = yerAc();
    sd->addWidget(altBolge_);
    sd->addStretch();
    // A click on the page, a key or a button leaves the keyboard where the
    // next number is typed; and the scroll bar stays, so that the page does
    // not narrow under the keypad when it grows past the window.
    kaydirma_->setFocusPolicy(Qt::NoFocus);
    kaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sayfayiOrtala(kaydirma_, sayfa_, 800, QMargins(20, 6, 20, 28));

    zamanlayici_ = new QTimer(this);
    zamanlayici_->setInterval(yenilemeAraligi);
    connect(zamanlayici_, &QTimer::timeout, this, [this] { bugunuYenile(true); });
    baslat(QStringLiteral("kiyafet"), kok);
    zamanlayici_->start();
    // The rows, cards and hints take the theme's colours as they are built.
    ortak::temaDegisince(this, [this] { insa(); });
}

KiyafetKontrolEkrani::~KiyafetKontrolEkrani()
{
    // The undo of a new record goes with the screen.
    ortak::bildirimiGizle(this);
}

bool KiyafetKontrolEkrani::tazelenebilir() const
{
    return !kaydediliyor_ && !onaylaniyor_;
}

QList<YonlendirmeAdimi> KiyafetKontrolEkrani::yonlendirmeAdimlari() const
{
    return {{&numaraHedefi(), QStringLiteral("Öğrenciyi bulun"),
             QStringLiteral("Numarayı alttaki rakam tuşlarıyla yazın ya da ad / soyadla arayın. Öğrenci seçilince "
                            "ihlalleri işaretleyip kaydedin; kızda ve erkekte yalnız ona uygun kriterler çıkar.")},
            {&kontrolHedefi_, QStringLiteral("Kontrol tamam"),
             QStringLiteral("Kontrolü bitirdiğinizde ihlal yoksa “Kontrol tamam”a basın; size ve yöneticiye hatırlatma "
                            "gitmez.")},
            {&bugunHedefi_, QStringLiteral("Bugün yazılanlar"),
             QStringLiteral("Bugün ihlal girilen öğrenciler. Satıra dokununca öğrenci açılır; yanlış girilen kaydı "
                            "oradan düzeltebilir ya da silebilirsiniz.")}};
}

QCoro::Task<> KiyafetKontrolEkrani::yukle(bool sessiz)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    // The list and the criteria stay under a chosen student; the student's
    // records are read again, unless a save of them is on its way.
    if (sessiz && secili()) {
        if (!gecmisYukleniyor_ && sira_.hepsi().isEmpty())
            co_await gecmisiOku(secimNo_, true);
        co_return;
    }
    if (!sessiz) {
        yukleniyor_ = true;
        hata_.reset();
        insa();
    }
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [sessiz](ApiIstemcisi &api) -> QCoro::Task<TamYukleme> {
            const bool bugunle = !sessiz;
            auto ogrenciler = api.get(QStringLiteral("/v1/ogrenciler?liste=kilik_kiyafet"));
            auto kriterler = api.get(QStringLiteral("/v1/kiyafet/kriterler"));
            std::optional<QCoro::Task<Json>> bugun;
            if (bugunle)
                bugun.emplace(api.get(QStringLiteral("/v1/kiyafet/ihlaller/bugun")));
            TamYukleme y;
            y.ogrenciler = co_await ogrenciler;
            y.kriterler = co_await kriterler;
            if (bugun)
                y.bugun = co_await *bugun;
            co_return y;
        };
        const TamYukleme y = co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        if (sessiz && (!ben->tazelenebilir() || ben->secili()))
            co_return;
        // Everything is read before anything is replaced: an unreadable
        // answer leaves what was shown.
        OgrenciAramasi ogrenciler(ogrenci_listesi::oku(y.ogrenciler));
        kiyafet::Kriterler kriterler = kiyafet::Kriterler::json(y.kriterler);
        std::optional<QList<kiyafet::Ihlal>> bugun;
        if (y.bugun)
            bugun = kiyafet::Ihlal::liste(*y.bugun);
        ben->hata_.reset();
        ben->ogrencileriAl(std::move(ogrenciler));
        ++ben->ogrenciSurumu_;
        ben->kriterler_ = std::move(kriterler);
        if (bugun)
            ben->bugun_ = std::move(*bugun);
        if (sessiz) {
            ben->insa();
            co_await ben->bugunuYenile(true);
        } else {
            ben->kontroluYenile();
        }
    } catch (const std::exception &h) {
        if (ben && !sessiz)
            ben->hata_ = api::hataMetni(h);
    }
    if (ben && !sessiz) {
        ben->yukleniyor_ = false;
        ben->insa();
    }
}

QCoro::Task<> KiyafetKontrolEkrani::bugunuYenile(bool sessiz)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/kiyafet/ihlaller/bugun")); };
        const Json cevap = co_await oturum.istek(cagri);
        QList<kiyafet::Ihlal> bugun = kiyafet::Ihlal::liste(cevap);
        if (!ben)
            co_return;
        ben->bugun_ = std::move(bugun);
        ben->insa();
        ben->kontroluYenile();
    } catch (const std::exception &h) {
        if (ben && !sessiz)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
}

QCoro::Task<> KiyafetKontrolEkrani::kontroluYenile()
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/kiyafet/kontrol")); };
        const Json cevap = co_await oturum.istek(cagri);
        if (ben) {
            ben->kontrol_ = cevap;
            ben->insa();
        }
    } catch (...) {
    }
}

void KiyafetKontrolEkrani::ogrenciBulundu(const Ogrenci &ogrenci)
{
    if (birakilirsaKaybolur()) {
        birakmayiSor();
        return;
    }
    sec(ogrenci);
}

void KiyafetKontrolEkrani::secimBirakildi()
{
    if (birakilirsaKaybolur()) {
        birakmayiSor();
        return;
    }
    birakmaSoruluyor_ = false;
    formunOgrencisi_.reset();
    ++secimNo_;
    gecmis_.clear();
}

void KiyafetKontrolEkrani::birakmayiSor()
{
    secimiKoru(*formunOgrencisi_);
    birakmaSoruluyor_ = true;
    insa();
}

void KiyafetKontrolEkrani::birakmaCevabi(bool devam)
{
    if (!birakmaSoruluyor_ || !formunOgrencisi_)
        return;
    birakmaSoruluyor_ = false;
    numaraAlani()->setFocus(Qt::OtherFocusReason);
    if (!devam) {
        // The number typed goes, and the student's shows again: the next
        // digit starts another.
        secimiYap(*formunOgrencisi_);
        tuslar()->siradakiIcin();
        insa();
        return;
    }
    // The edits go; the number typed is searched as if there had been none.
    formuAyarla(beklenen());
    notSecimi_.reset();
    numaraAra(numaraAlani()->text());
}

void KiyafetKontrolEkrani::notCevabi(bool kayittakini)
{
    if (!notSecimi_)
        return;
    const QString kayittaki = notSecimi_->kayittaki;
    notSecimi_.reset();
    if (kayittakini)
        not_->setPlainText(kayittaki);
    insa();
}

QCoro::Task<> KiyafetKontrolEkrani::sec(Ogrenci ogrenci)
{
    const int no = ++secimNo_;
    secimiYap(ogrenci);
    // The number shown is the chosen student's: the next digit, typed or on
    // the keypad, starts another number.
    tuslar()->siradakiIcin();
    formunOgrencisi_ = ogrenci;
    birakmaSoruluyor_ = false;
    notSecimi_.reset();
    gecmis_.clear();
    gecmisYukleniyor_ = true;
    bugunKaydi_.reset();
    taban_ = {};
    isaretli_.clear();
    not_->clear();
    // A save of the student that failed: its form comes back once, for
    // another try.
    if (const auto kalan = kalanlar_.constFind(ogrenci.id); kalan != kalanlar_.cend()) {
        taban_ = kalan->taban;
        bugunKaydi_ = kalan->bugunku;
        formuAyarla(kalan->form);
        kalanlar_.erase(kalan);
    }
    insa();
    // Picked from a list or by a whole name: the keyboard goes back to the
    // number, where the next student is typed.
    numaraAlani()->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this] {
        if (secili())
            kaydirma_->ensureWidgetVisible(kaydetDugmesi_, 0, 16);
    });
    co_await gecmisiOku(no, false);
}

QCoro::Task<> KiyafetKontrolEkrani::gecmisiOku(int no, bool yeniden)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    if (!secili())
        co_return;
    const QString yol = kiyafet::ogrenciKayitlariYolu(secili()->id);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        const Json cevap = co_await oturum.istek(cagri);
        QList<kiyafet::Ihlal> gecmis = kiyafet::Ihlal::liste(cevap);
        if (ben && ben->secimNo_ == no) {
            ben->gecmis_ = std::move(gecmis);
            // With none in the history, a record this screen made for the
            // student meanwhile stays known; read once more, the record is
            // left to a save of it on its way.
            const auto bugunku = std::find_if(ben->gecmis_.cbegin(), ben->gecmis_.cend(),
                                              [](const kiyafet::Ihlal &i) { return i.duzenlenebilir; });
            if (bugunku != ben->gecmis_.cend() && !(yeniden && ben->yoldaki()))
                ben->bugunkuKayitGeldi(*bugunku);
            // The form of a save that failed comes back with what is known
            // of the record now.
            if (const auto kalan = ben->kalanlar_.find(ben->secili()->id); kalan != ben->kalanlar_.end())
                *kalan = Kalan{ben->taban_, ben->formIsaretleri(), ben->bugunKaydi_};
        }
    } catch (...) {
    }
    if (ben && ben->secimNo_ == no) {
        ben->gecmisYukleniyor_ = false;
        ben->insa();
    }
}

void KiyafetKontrolEkrani::temizle()
{
    ++secimNo_;
    formunOgrencisi_.reset();
    birakmaSoruluyor_ = false;
    notSecimi_.reset();
    aramayiTemizle();
    gecmis_.clear();
    gecmisYukleniyor_ = false;
    not_->clear();
    isaretli_.clear();
    bugunKaydi_.reset();
    taban_ = {};
    insa();
    numaraAlani()->setFocus();
}

QStringList KiyafetKontrolEkrani::uygunKriterler(const std::optional<QString> &cinsiyet) const
{
    return kriterler_.uygun(cinsiyet);
}

void KiyafetKontrolEkrani::isaretle(const QString &kriter, bool secili)
{
    isaretli_.removeAll(kriter);
    if (secili)
        isaretli_.append(kriter);
    insa();
}

QString KiyafetKontrolEkrani::notMetni() const
{
    return not_->toPlainText().trimmed();
}

QString KiyafetKontrolEkrani::kaydetMetni() const
{
    if (kaydediliyor_)
        return QStringLiteral("KAYDEDİLİYOR...");
    return bugunKaydi_ ? QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE") : QStringLiteral("İHLALİ KAYDET");
}

kiyafet::Isaretler KiyafetKontrolEkrani::formIsaretleri() const
{
    return {isaretli_, notMetni()};
}

void KiyafetKontrolEkrani::formuAyarla(const kiyafet::Isaretler &isaretler)
{
    isaretli_ = isaretler.kriterler;
    // Left as it is when it says the same: the cursor stays where the user
    // types.
    if (notMetni() != isaretler.aciklama)
        not_->setPlainText(isaretler.aciklama);
}

KiyafetKontrolEkrani::Kayit KiyafetKontrolEkrani::formdanKayit() const
{
    return {*secili(), kiyafet::gonderilecek(kriterler_.aktif, isaretli_), notMetni(), bugunKaydi_, taban_, secimNo_};
}

std::optional<kiyafet::Isaretler> KiyafetKontrolEkrani::yoldaki() const
{
    const QList<Kayit> yolda = sira_.hepsi();
    for (auto k = yolda.crbegin(); k != yolda.crend(); ++k) {
        if (k->secimNo == secimNo_)
            return kiyafet::Isaretler{k->kriterler, k->aciklama};
    }
    return std::nullopt;
}

kiyafet::Isaretler KiyafetKontrolEkrani::beklenen() const
{
    return yoldaki().value_or(taban_);
}

namespace {

// The same marks and note, in whatever order the marks were made.
bool ayniIsaretler(const kiyafet::Isaretler &a, const kiyafet::Isaretler &b)
{
    return QSet<QString>(a.kriterler.cbegin(), a.kriterler.cend()) == QSet<QString>(b.kriterler.cbegin(), b.kriterler.cend())
        && a.aciklama.trimmed() == b.aciklama.trimmed();
}

} // namespace

bool KiyafetKontrolEkrani::kaydedilmemisVar() const
{
    return formunOgrencisi_ && !ayniIsaretler(formIsaretleri(), beklenen());
}

bool KiyafetKontrolEkrani::birakilirsaKaybolur() const
{
    if (!kaydedilmemisVar())
        return false;
    // The form of a save that failed comes back with its student.
    const auto kalan = kalanlar_.constFind(formunOgrencisi_->id);
    return kalan == kalanlar_.cend() || !ayniIsaretler(kalan->form, formIsaretleri());
}

void KiyafetKontrolEkrani::bugunkuKayitGeldi(const kiyafet::Ihlal &kayit)
{
    const kiyafet::Isaretler kayittaki{kayit.kriterler, kayit.aciklama};
    const kiyafet::Isaretler form = formIsaretleri();
    kiyafet::Isaretler yeni = kiyafet::uzerineUygula(taban_, form, kayittaki);
    // The user wrote a note while the record's note became another one (or
    // was not known yet): neither takes the other's place unasked. The
    // user's stays in the field until the user says which.
    const QString taban = taban_.aciklama.trimmed();
    const QString kayitNotu = kayittaki.aciklama.trimmed();
    if (form.aciklama != taban && kayitNotu != taban && form.aciklama != kayitNotu) {
        yeni.aciklama = form.aciklama;
        notSecimi_ = NotSecimi{kayitNotu, kayit.kaydeden};
    }
    formuAyarla(yeni);
    taban_ = kayittaki;
    bugunKaydi_ = kayit;
    // The service's copy of a record this screen wrote.
    if (auto y = yapilanlar_.find(kayit.ogrenci.id); y != yapilanlar_.end() && y->ihlal.id == kayit.id)
        y->ihlal = kayit;
}

QString KiyafetKontrolEkrani::bosKayitMetni(bool bugunku) const
{
    return bugunku ? QStringLiteral("En az bir ihlal seçin. Bugünkü kaydı tamamen kaldırmak için geçmiş listesindeki "
                                    "silme düğmesini kullanın.")
                   : QStringLiteral("En az bir ihlal seçin veya açıklama yazın.");
}

QCoro::Task<> KiyafetKontrolEkrani::kaydet()
{
    if (!secili()) {
        ortak::bildir(this, QStringLiteral("Önce bir öğrenci seçin."), true);
        co_return;
    }
    if (isaretli_.isEmpty() && notMetni().isEmpty()) {
        ortak::bildir(this, bosKayitMetni(bugunKaydi_.has_value()), true);
        co_return;
    }
    // Saving would put one note over the other: the user says which first.
    if (notSecimi_) {
        ortak::bildir(this, QStringLiteral("Önce hangi notun kalacağını seçin; kayıt gönderilmedi."), true);
        co_return;
    }
    co_await kaydiGonder(formdanKayit());
}

QCoro::Task<> KiyafetKontrolEkrani::kaydiGonder(Kayit kayit)
{
    const auto sonuc = sira_.ekle(kayit);
    if (sonuc == IsaretSirasi<Kayit>::Sonuc::ayni)
        co_return;
    // The keyboard goes to the number, and the next digit starts the next
    // student's number, typed or on the keypad, while this one is saved;
    // unless the note has it: pressed while the note is being typed, the
    // rest of the sentence goes on in the note, as an edit after the press.
    if (!not_->hasFocus())
        numaraAlani()->setFocus(Qt::OtherFocusReason);
    // A number typed over the edits, asked about, goes on being typed.
    if (!birakmaSoruluyor_)
        tuslar()->siradakiIcin();
    if (sonuc == IsaretSirasi<Kayit>::Sonuc::bekliyor) {
        // Shown as on its way from now on.
        insa();
        co_return;
    }
    QPointer<KiyafetKontrolEkrani> ben(this);
    kaydediliyor_ = true;
    // Named: GCC 12 destroys a capturing lambda made inside co_await twice.
    // Each save's turn shows the saves left on their way.
    const auto yaz = [ben](const Kayit &k) {
        ben->insa();
        return ben->kaydiYaz(k);
    };
    if (!co_await sira_.sirayla(this, kayit, yaz))
        co_return;
    ben->kaydediliyor_ = false;
    ben->insa();
}

QCoro::Task<> KiyafetKontrolEkrani::kaydiYaz(Kayit kayit)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    const QString ad = kayit.ogrenci.tamAd();
    const QString ogrenciId = kayit.ogrenci.id;
    kiyafet::Isaretler yazilan{kayit.kriterler, kayit.aciklama};
    std::optional<kiyafet::Ihlal> hedef = kayit.bugunku;
    const auto yapilan = yapilanlar_.constFind(ogrenciId);
    // The student's record made meanwhile by a save before this one. Made
    // from another choice of the student, it was not in this form: what the
    // form marked adds to it.
    if (!hedef && yapilan != yapilanlar_.cend()) {
        hedef = yapilan->ihlal;
        if (yapilan->secimNo != kayit.secimNo) {
            yazilan = kiyafet::uzerineUygula(kayit.taban, yazilan, {hedef->kriterler, hedef->aciklama});
            yazilan.kriterler = kiyafet::gonderilecek(kriterler_.aktif, yazilan.kriterler);
        }
    }
    // The record as this screen last knew it: what a save of its own wrote
    // since the form was filled is no colleague's change.
    std::optional<kiyafet::Ihlal> bilinen = hedef;
    if (hedef && yapilan != yapilanlar_.cend() && yapilan->ihlal.id == hedef->id)
        bilinen = yapilan->ihlal;
    try {
        Oturum &oturum = OturumKapsami::oku();
        kiyafet::Ihlal kayitli;
        if (!hedef) {
            const Json yazilanlar = kiyafet::yazilanlar(yazilan);
            Json govde = Json::object();
            govde["ogrenci_id"] = ogrenciId.toStdString();
            govde["kriterler"] = yazilanlar["kriterler"];
            govde["aciklama"] = yazilanlar["aciklama"];
            auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/kiyafet/ihlaller"), govde); };
            const Json cevap = co_await ButunKayit::gorulmedenYaz(oturum, cagri);
            const auto i = cevap.find("ihlal");
            kayitli = kiyafet::Ihlal::json(i != cevap.end() ? *i : Json());
        } else {
            const ButunKayit::Sonuc s = co_await kaydiDuzelt(kayit.ogrenci, *bilinen, yazilan);
            if (!ben || s.tur == ButunKayit::Sonuc::gitti)
                co_return;
            if (s.tur == ButunKayit::Sonuc::vazgecildi) {
                // Nothing was written: the marks come back with the student.
                ben->kalanlar_.insert(ogrenciId, Kalan{kayit.taban, {kayit.kriterler, kayit.aciklama}, kayit.bugunku});
                co_return;
            }
            if (s.tur == ButunKayit::Sonuc::yenidenYuklendi) {
                ben->kaydiYenidenYukle(ogrenciId);
                co_return;
            }
            kayitli = *hedef;
        }
        if (!ben)
            co_return;
        kayitli.kriterler = yazilan.kriterler;
        kayitli.aciklama = yazilan.aciklama;
        if (!hedef) {
            ortak::bildir(ben, ad + QStringLiteral(" için ihlal kaydedildi."), yesil, QStringLiteral("GERİ AL"),
                          [ben, i = kayitli] {
                              if (!ben)
                                  return;
                              // The notice's button took the keyboard; it
                              // goes back to the number.
                              ben->numaraAlani()->setFocus(Qt::OtherFocusReason);
                              ben->geriAl(i);
                          },
                          geriAlmaSuresi);
        } else {
            ortak::bildir(ben, ad + QStringLiteral(" için bugünkü ihlal güncellendi."));
        }
        ben->kaydedildi(kayit, yazilan, kayitli, !hedef);
        ben->bugunuYenile();
    } catch (const std::exception &h) {
        if (!ben)
            co_return;
        // The form comes back with the student for another try, also when
        // the user went on meanwhile (then the notice names the student);
        // the next digits start the next number all the same.
        Kalan kalan{kayit.taban, {kayit.kriterler, kayit.aciklama}, kayit.bugunku};
        // The record is gone from the service (deleted elsewhere): the next
        // try makes a new one with what the form marks.
        if (hedef && ogrenci_islemleri::kayitYok(h)) {
            ben->yapilanlar_.removeIf([&hedef](const auto &y) { return y.value().ihlal.id == hedef->id; });
            kalan.bugunku.reset();
            kalan.taban = {};
            if (ben->bugunKaydi_ && ben->bugunKaydi_->id == hedef->id) {
                ben->bugunKaydi_.reset();
                ben->taban_ = {};
                ben->insa();
            }
        }
        ben->kalanlar_.insert(ogrenciId, kalan);
        QString metin = api::hataMetni(h);
        if (ben->secimNo_ != kayit.secimNo)
            metin = ad + QStringLiteral(": ") + metin;
        ortak::bildir(ben, metin, true);
        // Refused (a colleague recorded the student meanwhile) or lost on
        // the way: the student's records as they are now tell what the
        // service holds, for the next try.
        if (ben->secili() && ben->secili()->id == ogrenciId)
            ben->gecmisiOku(ben->secimNo_, true);
    }
}

void KiyafetKontrolEkrani::kaydedildi(const Kayit &kayit, const kiyafet::Isaretler &yazilan,
                                      const kiyafet::Ihlal &kayitli, bool yeni)
{
    const QString id = kayit.ogrenci.id;
    yapilanlar_.insert(id, {kayitli, kayit.secimNo});
    kalanlar_.remove(id);
    // Another student is shown: the form stays with what was marked there.
    if (!secili() || secili()->id != id)
        return;
    const bool buSecim = secimNo_ == kayit.secimNo;
    // The user's changes since the press, or since the student was chosen
    // again, carried over onto what the service has now.
    const kiyafet::Isaretler once = buSecim ? kiyafet::Isaretler{kayit.kriterler, kayit.aciklama} : taban_;
    const kiyafet::Isaretler form = kiyafet::uzerineUygula(once, formIsaretleri(), yazilan);
    // The form is emptied only when it shows what was saved and no later
    // save of it waits; marks made while this one was on its way stay, for
    // the record it wrote.
    const QList<Kayit> yoldakiler = sira_.hepsi();
    const bool sonrakiVar = std::any_of(yoldakiler.cbegin() + std::min<qsizetype>(1, yoldakiler.size()),
                                        yoldakiler.cend(), [&kayit](const Kayit &k) { return k.secimNo == kayit.secimNo; });
    if (buSecim && !sonrakiVar && kiyafet::gonderilecek(kriterler_.aktif, form.kriterler) == yazilan.kriterler
        && form.aciklama == yazilan.aciklama) {
        // A number typed while the panel asked about the edits goes on now:
        // nothing of them is left unsaved.
        const std::optional<QString> bekleyen =
            birakmaSoruluyor_ ? std::optional<QString>(numaraAlani()->text()) : std::nullopt;
        temizle();
        if (bekleyen)
            tuslar()->yaz(*bekleyen);
        return;
    }
    formuAyarla(form);
    taban_ = yazilan;
    bugunKaydi_ = kayitli;
    const auto gecmiste = std::find_if(gecmis_.begin(), gecmis_.end(),
                                       [&kayitli](const kiyafet::Ihlal &i) { return i.id == kayitli.id; });
    if (gecmiste != gecmis_.end())
        *gecmiste = kayitli;
    else if (yeni && !gecmisYukleniyor_)
        gecmis_.prepend(kayitli);
    insa();
}

QCoro::Task<> KiyafetKontrolEkrani::kontroluTamamla()
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    if (onaylaniyor_)
        co_return;
    onaylaniyor_ = true;
    insa();
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/kiyafet/kontrol"), Json::object()); };
        const Json cevap = co_await ButunKayit::gorulmedenYaz(oturum, cagri);
        if (ben) {
            ben->kontrol_ = cevap;
            ortak::bildir(ben, QStringLiteral("Bugünkü kıyafet kontrolü tamamlandı olarak kaydedildi."));
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben) {
        ben->onaylaniyor_ = false;
        ben->insa();
    }
}

QString KiyafetKontrolEkrani::kapanisNotu() const
{
    QStringList yolda;
    for (const Kayit &k : sira_.hepsi()) {
        if (!yolda.contains(k.ogrenci.tamAd()))
            yolda.append(k.ogrenci.tamAd());
    }
    QStringList kalan;
    for (const Ogrenci &o : ogrenciler()) {
        if (kalanlar_.contains(o.id))
            kalan.append(o.tamAd());
    }
    QStringList satirlar;
    if (!yolda.isEmpty())
        satirlar.append(QStringLiteral("Kaydediliyor: ") + yolda.join(QStringLiteral(", ")));
    if (!kalan.isEmpty())
        satirlar.append(QStringLiteral("Kaydedilemedi: ") + kalan.join(QStringLiteral(", ")));
    return satirlar.join(QLatin1Char('\n'));
}

std::optional<Ogrenci> KiyafetKontrolEkrani::listedeki(const QString &id) const
{
    for (const Ogrenci &o : ogrenciler()) {
        if (o.id == id)
            return o;
    }
    return std::nullopt;
}

// --- Building

void KiyafetKontrolEkrani::insa()
{
    const auto &profil = OturumKapsami::oku().profil();
    baslik_->setMetinler(profil ? profil->okul.baslikAdi() : QString(), QStringLiteral("Kıyafet Kontrol"));
    yonlendirme()->setHazir(!yukleniyor_ && !hata_);
    if (yukleniyor_) {
        govde_->setCurrentWidget(yukleniyorSayfasi_);
        return;
    }
    if (hata_) {
        hataKutusu_->setMetin(*hata_);
        govde_->setCurrentWidget(hataSayfasi_);
        return;
    }
    govde_->setCurrentWidget(kaydirma_);
    const int kaydirmaDegeri = kaydirma_->verticalScrollBar()->value();
    adAlani()->setVisible(!secili());
    // What goes is hidden before what comes is shown: a widget shown lays
    // out the card around it at once, and with both in it the card would
    // grow for a moment.
    (secili() ? aramaBolgesi_ : panelBolgesi_)->hide();
    aramaBolgesiniGuncelle();
    paneliGuncelle();
    altBolgeyiKur();
    notKarti_->setVisible(secili().has_value());
    QStringList bekleyenler;
    for (const Kayit &k : sira_.hepsi())
        bekleyenler.append(k.ogrenci.tamAd());
    bekleyenleriGoster(bekleyenler);
    kaydirma_->verticalScrollBar()->setValue(kaydirmaDegeri);
}

QString KiyafetKontrolEkrani::aramaAltMetni() const
{
    if (secili())
        return {};
    if (ogrenciSayisi() == 0)
        return QStringLiteral("Genel öğrenci listesi boş; aranacak öğrenci yok. Yönetici, Yönetim & Ayarlar > Öğrenci & "
                              "Excel bölümünden genel öğrenci listesini (kıyafet kontrol) yüklemeli.");
    const QString numara = numaraAlani()->text();
    if ((numara.trimmed().isEmpty() && adAlani()->text().trimmed().isEmpty()) || !sonuclar().isEmpty())
        return QStringLiteral("İpucu: numarayı yazınca ya da kimlik kartını okutunca öğrenci ve ihlal seçenekleri numara "
                              "kutusunun altında çıkar.");
    return kiyafet::bulunamadiMetni(numara);
}

void KiyafetKontrolEkrani::aramaBolgesiniGuncelle()
{
    aramaBolgesi_->setVisible(!secili());
    if (secili())
        return;
    sonucListesi_->setSonuclar(sonuclar());
    sonucListesi_->setVisible(!sonuclar().isEmpty());
    const QString alt = aramaAltMetni();
    const bool bos = ogrenciSayisi() == 0;
    const bool ipucu = !bos && alt.startsWith(QStringLiteral("İpucu"));
    ipucu_->setText(ipucu ? alt : QString());
    ipucu_->setVisible(ipucu);
    bosListe_->setMetin(bos ? alt : QString());
    bosListe_->setVisible(bos);
    bulunamadi_->setMetin(!bos && !ipucu ? alt : QString());
    bulunamadi_->setVisible(!bos && !ipucu);
}

QList<KriterCipi *> KiyafetKontrolEkrani::cipler() const
{
    QList<KriterCipi *> sonuc;
    for (KriterCipi *c : cipAlani_->findChildren<KriterCipi *>()) {
        if (!c->isHidden())
            sonuc.append(c);
    }
    return sonuc;
}

QWidget *KiyafetKontrolEkrani::paneliKur(QWidget *ebeveyn)
{
    // Built once and changed in place: a chip or the save button rebuilt
    // under the pointer would take no press for a moment.
    panelBolgesi_ = new QWidget(ebeveyn);
    auto *d = new QVBoxLayout(panelBolgesi_);
    d->setContentsMargins(0, 0, 0, 0);
    bas_ = new QWidget(panelBolgesi_);
    basDuzeni_ = new QVBoxLayout(bas_);
    basDuzeni_->setContentsMargins(0, 0, 0, 0);
    d->addWidget(bas_);
    seciliSayisi_ = ortak::etiket(QString(), AppTheme::yazi(12, 600), kirmizi, panelBolgesi_);
    seciliSayisi_->setObjectName(QStringLiteral("secili_sayisi"));
    d->addWidget(new SectionLabel(QStringLiteral("Tespit edilen ihlaller"), Ikon::hata, seciliSayisi_, panelBolgesi_));
    cipAlani_ = new QWidget(panelBolgesi_);
    cipIzgarasi_ = new QGridLayout(cipAlani_);
    cipIzgarasi_->setContentsMargins(0, 0, 0, 0);
    cipIzgarasi_->setSpacing(8);
    d->addWidget(cipAlani_);
    kaydetDugmesi_ = new AnaButon(kaydetMetni(), Ikon::onay, panelBolgesi_);
    kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
    kaydetDugmesi_->setFixedHeight(48);
    // A click leaves the keyboard where it was; the save hands it to the
    // number.
    kaydetDugmesi_->setFocusPolicy(Qt::TabFocus);
    connect(kaydetDugmesi_, &AnaButon::clicked, this, [this] { kaydet(); });
    // Pressed while a save runs: kept for its turn with the student chosen.
    ortak::mesgulkenBasilinca(kaydetDugmesi_, [this] { kaydet(); });
    d->addWidget(kaydetDugmesi_);
    // Under the button: the record of today that the history brings, late,
    // is told where it pushes neither the chips nor the button, in the room
    // the panel keeps below them.
    // The questions asked in the panel: a number typed over unsaved edits,
    // and which note stays.
    birakmaSorusu_ = new PaneldekiSoru(QStringLiteral("birakma_sorusu"), panelBolgesi_);
    d->addWidget(birakmaSorusu_);
    notSorusu_ = new PaneldekiSoru(QStringLiteral("not_sorusu"), panelBolgesi_);
    d->addWidget(notSorusu_);
    bugunUyarisi_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, panelBolgesi_);
    bugunUyarisi_->setObjectName(QStringLiteral("bugun_uyarisi"));
    bugunUyarisi_->hide();
    d->addWidget(bugunUyarisi_);
    d->addStretch();
    // As high as the panel of a student with a name of two lines and two
    // rows of chips.
    {
        Ogrenci o;
        o.ad = QStringLiteral("Ad Soyad ").repeated(20);
        o.numara = QStringLiteral("0");
        o.sinif = QStringLiteral("9-A");
        auto *bas = new SeciliOgrenci(o, QColor::fromRgba(AppTheme::vurgu), bas_);
        bas->layout()->setContentsMargins(0, 4, 0, 4);
        bas->satiraEkle(new SoftChip(QStringLiteral("Geçmiş yükleniyor"), yesil, Ikon::onay, 11, bas));
        basDuzeni_->addWidget(bas);
        for (int i = 0; i < 6; ++i)
            cipIzgarasi_->addWidget(new KriterCipi(QStringLiteral("Kriter"), false, {}, cipAlani_), i / 3, i % 3);
        panelBolgesi_->ensurePolished();
        d->activate();
        panelBolgesi_->setMinimumHeight(std::max(panelBolgesi_->minimumSizeHint().height(), d->totalHeightForWidth(760)));
        delete bas;
        qDeleteAll(cipAlani_->findChildren<KriterCipi *>());
    }
    panelBolgesi_->hide();
    // The panel stands for the student the user typed or picked, where the
    // matches of the number typed so far stood a moment before: its chips
    // and its button are what the user asked for, and take a press at once.
    ortak::girdiyleDegisir(panelBolgesi_);
    return panelBolgesi_;
}

void KiyafetKontrolEkrani::paneliGuncelle()
{
    panelBolgesi_->setVisible(secili().has_value());
    if (secili() && bugunKaydi_) {
        bugunUyarisi_->setMetin(QStringLiteral("Bu öğrenciye bugün ihlal girilmiş (") + bugunKaydi_->kaydeden
                                + QStringLiteral("). İşaretler o kayıttan geldi; değiştirip kaydedince aynı kayıt "
                                                 "güncellenir, yeni kayıt açılmaz."));
    }
    bugunUyarisi_->setVisible(secili() && bugunKaydi_);
    if (secili() && birakmaSoruluyor_) {
        birakmaSorusu_->sor(secili()->tamAd() + QStringLiteral(" için yaptığınız değişiklikler kaydedilmedi. Kaydetmeden "
                                                              "devam edilsin mi?"),
                            QStringLiteral("Vazgeç"), [this] { birakmaCevabi(false); },
                            QStringLiteral("Kaydetmeden devam et"), [this] { birakmaCevabi(true); });
    } else {
        birakmaSorusu_->hide();
    }
    if (secili() && notSecimi_) {
        notSorusu_->sor(QStringLiteral("Bugünkü kayıtta başka bir not var (") + notSecimi_->kaydeden
                            + QStringLiteral("): “") + notSecimi_->kayittaki
                            + QStringLiteral("”. Sizin yazdığınız not onun yerine mi geçsin?"),
                        QStringLiteral("Benim notum kalsın"), [this] { notCevabi(false); },
                        QStringLiteral("Kayıttaki notu al"), [this] { notCevabi(true); });
    } else {
        notSorusu_->hide();
    }
    if (!secili())
        return;
    const Ogrenci &o = *secili();
    const QString gecmisMetni = gecmisYukleniyor_ ? QStringLiteral("Geçmiş yükleniyor")
                                : gecmis_.isEmpty() ? QStringLiteral("Temiz")
                                                    : QString::number(gecmis_.size()) + QStringLiteral(" kayıtlı ihlal");
    if (const QString anahtar = o.id + QLatin1Char('/') + gecmisMetni; anahtar != basAnahtari_) {
        basAnahtari_ = anahtar;
        ortak::duzeniBosalt(basDuzeni_);
        auto *bas = new SeciliOgrenci(o, QColor::fromRgba(AppTheme::vurgu), bas_);
        bas->layout()->setContentsMargins(0, 4, 0, 4);
        auto *gecmisCipi = new SoftChip(gecmisMetni, gecmis_.isEmpty() ? yesil : kirmizi,
                                        gecmis_.isEmpty() ? Ikon::onay : Ikon::hata, 11, bas);
        gecmisCipi->setObjectName(QStringLiteral("gecmis_cipi"));
        gecmisCipi->setAccessibleName(gecmisMetni);
        bas->satiraEkle(gecmisCipi);
        basDuzeni_->addWidget(bas);
    }
    seciliSayisiniGoster();

    // The chips are made again only when others are offered (another
    // student's criteria); a mark changes its chip in place.
    const QStringList adlar = kiyafet::cipler(uygunKriterler(o.cinsiyet), isaretli_);
    if (adlar != cipAdlari_) {
        cipAdlari_ = adlar;
        ortak::duzeniBosalt(cipIzgarasi_);
        for (int i = 0; i < adlar.size(); ++i) {
            const QString k = adlar[i];
            QPointer<KiyafetKontrolEkrani> ben(this);
            auto *cip = new KriterCipi(k, isaretli_.contains(k), [ben, k](bool secili) {
                // A chip may go with the change (an unmarked criterion no
                // longer offered): the change lands after the click.
                QTimer::singleShot(0, ben, [ben, k, secili] {
                    if (ben)
                        ben->isaretle(k, secili);
                });
            }, cipAlani_);
            cip->setFocusPolicy(Qt::TabFocus);
            cipIzgarasi_->addWidget(cip, i / 3, i % 3);
        }
    } else {
        for (KriterCipi *c : cipAlani_->findChildren<KriterCipi *>()) {
            if (!c->isHidden())
                c->setChecked(isaretli_.contains(c->text()));
        }
    }

    kaydetDugmesi_->setText(kaydetMetni());
    kaydetDugmesi_->setAccessibleName(kaydetMetni());
    kaydetDugmesi_->setMesgul(kaydediliyor_);
}

void KiyafetKontrolEkrani::seciliSayisiniGoster()
{
    QStringList parcalar;
    if (!isaretli_.isEmpty())
        parcalar.append(QString::number(isaretli_.size()) + QStringLiteral(" seçili"));
    // Beside a record of today, or a save on its way, the form is told
    // apart from it when it says otherwise.
    if ((bugunKaydi_ || yoldaki()) && kaydedilmemisVar())
        parcalar.append(QStringLiteral("kaydedilmedi"));
    seciliSayisi_->setText(parcalar.join(QStringLiteral(" · ")));
    seciliSayisi_->setVisible(!parcalar.isEmpty());
}

void KiyafetKontrolEkrani::altBolgeyiKur()
{
    const bool koyu = AppColors::dark(this);
    const bool secim = secili().has_value();
    const bool kontrolGorunur = !secim && kontrol_ && kiyafet::kontrolKartiGorunur(OturumKapsami::oku().profil());
    KontrolDurumu kontrol{kontrolGorunur ? kontrol_ : std::nullopt, onaylaniyor_, koyu};
    if (gosterilenKontrol_ != kontrol) {
        gosterilenKontrol_ = std::move(kontrol);
        ortak::duzeniBosalt(kontrolYeri_->layout());
        if (kontrolGorunur)
            kontrolYeri_->layout()->addWidget(kontrolHedefi_.sar(kayitlar_.kontrolKarti(*kontrol_, onaylaniyor_, kontrolYeri_)));
    }
    kontrolYeri_->setVisible(kontrolGorunur);

    bugunListesi_->setVisible(!secim);
    if (BugunDurumu bugun{bugun_, ogrenciSurumu_, koyu}; !secim && gosterilenBugun_ != bugun) {
        gosterilenBugun_ = std::move(bugun);
        bugunListesi_->goster(bugun_, ogrenciler());
    }

    const bool gecmisGorunur = secim && (gecmisYukleniyor_ || !gecmis_.isEmpty());
    GecmisDurumu gecmis{secim ? secili()->id : QString(), gecmis_, gecmisYukleniyor_, koyu};
    if (gosterilenGecmis_ != gecmis) {
        gosterilenGecmis_ = std::move(gecmis);
        ortak::duzeniBosalt(gecmisYeri_->layout());
        if (gecmisGorunur)
            gecmisYeri_->layout()->addWidget(kayitlar_.gecmisKarti(gecmis_, gecmisYukleniyor_, gecmisYeri_));
    }
    gecmisYeri_->setVisible(gecmisGorunur);
}
