/*
 * Takes an Excel student list from the user's disk to the server: unit, format help, file, column
 * matching when no header row is found, confirmation, sending. excelleYukle settles the unit and
 * birimeYukle runs the rest, with yuklemeOnayi and sutunlariEslestir as its dialogs. The sending
 * is a lambda of birimeYukle that the confirmation starts and waits for, so its totals and error
 * text are complete when the dialog's answer arrives. The flow answers false after a cancel or
 * when it fails before a group has gone through. The calling widget may vanish in a wait and is
 * checked through a QPointer.
 */
#include "bilesenler/excel_yukleme.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dosya_secimi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kisalan_liste.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/secim_karti.h"
#include "bilesenler/secim_penceresi.h"
#include "cekirdek/ortak/dosya_okuma.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ogrenciler/ogrenci_formu_verisi.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// The information colour of the column dialog's hint: a hint, not an error.
constexpr QRgb bilgiMavisi = 0xFF34558B;

// Used both for a file over the size limit and for a reading error that brings no text of its own.
const QString okunamadiMetni = QStringLiteral(
    "Excel dosyası okunamadı. e-Okul'dan indirdiğiniz listeyi ya da Excel'de kaydettiğiniz dosyayı seçin.");

QLabel *sarili(const QString &metin, const QFont &yazi, ortak::TemaRengi renk, QWidget *ebeveyn)
{
    QLabel *l = ortak::etiket(metin, yazi, renk, ebeveyn);
    l->setWordWrap(true);
    return l;
}

// The flow's step 2: the format help with "Dosya seç".
QCoro::Task<bool> aciklamaGoster(QWidget *baglam, const QString &liste)
{
    // `p` lives in this coroutine's frame and so outlasts the wait for the dialog's result.
    PencereIskeleti p(baglam, QStringLiteral("excel_aciklama"),
                      ogrenci_islemleri::listeEtiketi(liste) + QStringLiteral(" listesi yükle"), true, 520);
    p.govde->addWidget(
        new ExcelBicimAciklamasi(liste == QLatin1String("tasimali"), liste == QLatin1String("pansiyon"), p.ic()));
    p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    p.dugme(QStringLiteral("dosya_sec"), QStringLiteral("Dosya seç"), QDialog::Accepted);
    // co_await binds tighter than ==, so the comparison is made on the dialog's result.
    co_return co_await ortak::pencereSonucu(p.pencere) == QDialog::Accepted;
}

// A group counts as set apart only when it goes to a unit other than the chosen one. If the user
// chose that very unit, its students are the normal case and need no notice.
bool ayriBirimGrubu(const YuklemeGrubu &g, const QString &birim)
{
    return g.kurumDisi && g.birim != birim;
}

// While the list is sent, the confirmation neither closes with a key nor
// with the window's button: what has gone cannot be taken back.
class YuklemeSurerkenKapanmaz : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        // ignore() tells Qt that the window stays open; returning true keeps the event from
        // reaching the dialog at all.
        if (olay->type() == QEvent::Close) {
            olay->ignore();
            return true;
        }
        // QDialog would reject itself on Escape. Other keys pass through.
        if (olay->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(olay)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(nesne, olay);
    }
};

} // namespace

// --- ExcelBicimAciklamasi

ExcelBicimAciklamasi::ExcelBicimAciklamasi(bool tasimali, bool pansiyon, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("excel_bicim_aciklamasi"));
    // It sits on a screen that stays open across a switch of the theme: every
    // colour follows the theme in force.
    using ortak::TemaRengi;
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    d->addWidget(ortak::etiket(QStringLiteral("Excel nasıl olmalı?"), AppTheme::yazi(15, 700), TemaRengi::yazi, this));
    // The number beside a text is its condition: 0 is shown for each list, 1 only with `tasimali`,
    // 2 only with `pansiyon`. Of the 12 entries, 7 appear with neither flag, 8 with `tasimali`
    // alone and 11 with `pansiyon` alone. A new entry needs one of these numbers, as the loop
    // below tests for nothing else.
    const std::pair<const char *, int> maddeler[] = {
        {"e-Okul'dan indirdiğiniz sınıf listesini (.xls) hiç değiştirmeden yükleyebilirsiniz; bütün sınıflar tek "
         "dosyada olabilir. Sınıf ve şube liste başlıklarından (\"9. Sınıf / A Şubesi\") okunur.", 0},
        {"e-Okul listesindeki \"Pansiyon Durum\" sütununa göre pansiyon listesine yalnızca yatılı öğrenciler alınır.", 2},
        {"e-Okul'un \"Yatılı Öğrenci Bilgileri\" raporunu (.xls) da hiç değiştirmeden yükleyebilirsiniz. Şubelerin "
         "yazdığı \"Kurum İçi\" raporu önerilir; şube yazmayan raporda öğrencinin sınıfı okuldaki kaydından alınır.", 2},
        {"Kurum dışı yatılılar (başka okulun öğrencileri) \"Kurum Dışı\" birimine yüklenir: numaraları okulunuzun "
         "öğrencileriyle karışmaz. Raporda \"Kurum Dışı\" yazanlar kendiliğinden ayrılır; kendi Excel'inizde birim "
         "olarak \"Kurum Dışı\" seçin, isterseniz \"Okulu\" sütunu ekleyin.", 2},
        {"Kendi hazırladığınız Excel (.xlsx ya da .xls) de olur: başlık satırı (Okul No, Adı, Soyadı…) üstte olmalı; "
         "sütunların sırası önemli değil.", 0},
        {"Okul No (ya da Öğrenci No) zorunlu. \"Sıra No\" ve \"T.C. Kimlik No\" okul numarası sayılmaz.", 0},
        {"Adı ve Soyadı ayrı sütunlarda olabilir. Tek sütunda \"Adı Soyadı\" varsa son kelime soyad olarak ayrılıp "
         "ayrı kaydedilir.", 0},
        {"Sınıfı isteğe bağlı; ayrı bir Şube sütunu varsa sınıfla birleştirilir (9 ve A → 9-A). Sınıf tek biçimde "
         "kaydedilir: \"9/b\" → 9-B, \"10-b bilişim\" → 10-B BİLİŞİM.", 0},
        {"Başlık satırı tanınmazsa hangi sütunun ne olduğunu siz seçersiniz; program tahmin etmez.", 0},
        {"Köy / Mahalle sütunu yalnızca taşımalı listesinde okunur.", 1},
        {"Oda sütunu yalnızca pansiyon listesinde okunur ve isteğe bağlıdır; boş bırakılan öğrenci odasız "
         "listelenir.", 2},
        {"Ad ve soyad büyük harfe çevrilerek kaydedilir (ışık → IŞIK).", 0},
    };
    for (const auto &[metin, kosul] : maddeler) {
        if ((kosul == 1 && !tasimali) || (kosul == 2 && !pansiyon))
            continue;
        // Only the entries really shown are kept in the member; the label below takes its text
        // from there.
        maddeler_.append(QString::fromUtf8(metin));
        auto *satir = new QHBoxLayout;
        satir->addWidget(ortak::etiket(QStringLiteral("•  "), AppTheme::yazi(13), TemaRengi::ikincilYazi, this), 0,
                         Qt::AlignTop);
        satir->addWidget(sarili(maddeler_.back(), AppTheme::yazi(13), TemaRengi::yazi, this), 1);
        d->addLayout(satir);
    }
    d->addSpacing(6);
    d->addWidget(ortak::etiket(QStringLiteral("Örnek:"), AppTheme::yazi(12), TemaRengi::ikincilYazi, this));
    QStringList basliklar{QStringLiteral("Okul No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                          QStringLiteral("Sınıfı"), QStringLiteral("Şube")};
    QStringList ornek{QStringLiteral("145"), QStringLiteral("Ayşe Nur"), QStringLiteral("Yılmaz"), QStringLiteral("9"),
                      QStringLiteral("A")};
    // Header and sample value are added in the same branch: the loop below indexes `ornek` with
    // the header's position, so both lists must keep the same length.
    if (tasimali) {
        basliklar.append(QStringLiteral("Köy"));
        ornek.append(QStringLiteral("Yeşilyurt"));
    }
    if (pansiyon) {
        basliklar.append(QStringLiteral("Oda"));
        ornek.append(QStringLiteral("204"));
    }
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *tablo = new QWidget;
    auto *izgara = new QGridLayout(tablo);
    izgara->setSpacing(0);
    QList<QLabel *> ustSatir, altSatir;
    for (int i = 0; i < basliklar.size(); ++i) {
        ustSatir << ortak::duzEtiket(basliklar[i], AppTheme::yazi(11.5, 700), tablo);
        izgara->addWidget(ustSatir.back(), 0, i);
        altSatir << ortak::duzEtiket(ornek[i], AppTheme::yazi(11.5), tablo);
        izgara->addWidget(altSatir.back(), 1, i);
    }
    // The cells' style sheets carry their text colour too: a label's own
    // colour does not hold against a style sheet set anew.
    const auto cerceveler = [tablo, ustSatir, altSatir] {
        // The colours are looked up inside the lambda, so each run takes those of the theme in
        // force at that moment.
        const TemaRenkleri r = AppTheme::renkler(AppColors::dark(tablo));
        const QString kenar =
            QStringLiteral("color: %1; border: 1px solid %2; padding: 4px 8px;").arg(r.yazi.name(), r.inceKenar.name(QColor::HexArgb));
        // Header cells add a background to the shared style; the sample cells stay without one.
        for (QLabel *b : ustSatir)
            b->setStyleSheet(kenar + QStringLiteral("background: %1;").arg(r.inset.name()));
        for (QLabel *h : altSatir)
            h->setStyleSheet(kenar);
    };
    cerceveler();
    ortak::temaDegisince(tablo, cerceveler);
    kaydirma->setWidget(tablo);
    // Measured after the style sheets are set, because their padding and borders add to the size
    // hint. The vertical scroll bar is off, so a height that is too small would cut the lower row.
    kaydirma->setFixedHeight(tablo->sizeHint().height() + 4);
    d->addWidget(kaydirma);
}

namespace excel_yukleme {

// `birim` knows two kinds of nothing. No value means that the unit is still to be asked for; an
// empty string is itself an answer, the first entry of the question. A school without units is not
// asked and gets the empty one.
QCoro::Task<bool> excelleYukle(QWidget *baglam, Oturum &oturum, QString liste, std::optional<QString> birim)
{
    QPointer<QWidget> yer = baglam;
    // A copy rather than a reference into the profile, so the list still fits the user's answer
    // after the wait.
    const QStringList birimler = oturum.profil() ? oturum.profil()->okul.birimler : QStringList();
    if (!birim) {
        birim = QString();
        if (!birimler.isEmpty()) {
            QStringList secenekler{birimAdi(QString())};
            secenekler.append(birimler);
            const std::optional<int> secim =
                co_await secim_penceresi::sor(baglam, QStringLiteral("Bu Excel hangi birimin öğrencileri?"), secenekler);
            if (!secim || !yer)
                co_return false;
            // Entry 0 is the empty unit placed before the school's own, so the others are shifted
            // by one: answer 2 means birimler[1].
            birim = *secim == 0 ? QString() : birimler[*secim - 1];
        }
    }
    co_return co_await birimeYukle(yer, oturum, liste, *birim, birimler);
}

// `oturum` is held by reference through all the waits, so the caller must keep it alive until the
// task completes; the strings and the unit list are copies. The answer is true once a group has
// been sent, even if a later one failed.
QCoro::Task<bool> birimeYukle(QWidget *baglam, Oturum &oturum, QString liste, QString birim, QStringList birimler)
{
    QPointer<QWidget> yer = baglam;
    const bool tamam = co_await aciklamaGoster(baglam, liste);
    if (!tamam || !yer)
        co_return false;
    const QStringList yollar = co_await dosya_secimi::acmaPenceresi()(
        yer, QStringLiteral("Öğrenci listesini seçin"), QStringLiteral("Excel dosyası (*.xlsx *.xls)"), false);
    if (yollar.isEmpty() || !yer)
        co_return false;
    // A file the readers could not hold beside what they build from it is
    // refused before it is read.
    bool cokBuyuk = false;
    const std::optional<QByteArray> veri = dosya_okuma::oku(yollar.front(), OkumaSiniri::azamiToplam, &cokBuyuk);
    if (cokBuyuk) {
        ortak::bildir(yer, okunamadiMetni, true);
        co_return false;
    }
    if (!veri || veri->isEmpty())
        co_return false;

    ExcelListesi dosya;
    try {
        // XlsHatasi brings a text meant for the user. Everything else gets the general text, so no
        // reading error leaves this function as an exception.
        dosya = excel_okuma::excelOku(*veri);
    } catch (const XlsHatasi &h) {
        ortak::bildir(yer, h.mesaj, true);
        co_return false;
    } catch (...) {
        ortak::bildir(yer, okunamadiMetni, true);
        co_return false;
    }
    // Without a recognised header row the user names the columns, and the raw rows are then read
    // again with that choice.
    if (!dosya.baslikVar) {
        const std::optional<ExcelSutunlari> sutunlar = co_await sutunlariEslestir(yer, dosya.hamSatirlar, liste);
        if (!sutunlar || !yer)
            co_return false;
        // The assignment below replaces the whole result, so the count from the first reading is
        // set aside and put back; the confirmation and the final summary both show it.
        const int disaridaKalan = dosya.disaridaKalan;
        dosya = excel_okuma::satirlardanOku(dosya.hamSatirlar, *sutunlar);
        dosya.disaridaKalan = disaridaKalan;
    }
    if (dosya.ogrenciler.isEmpty()) {
        ortak::bildir(yer, QStringLiteral("Dosyada okunabilen öğrenci satırı bulunamadı. Okul No ve Adı sütunlarının "
                                          "olduğunu kontrol edin."),
                      true);
        co_return false;
    }

    // The filter needs both the boarding list and a file in which the boarding column was found. A
    // file without that column goes on with all its rows.
    const bool filtreli = liste == QLatin1String("pansiyon") && dosya.pansiyonVar;
    QList<OgrenciSatiri> satirlar = filtreli ? pansiyonFiltresi(dosya.ogrenciler) : dosya.ogrenciler;
    // Only the copy in `satirlar` is changed. `dosya.ogrenciler` stays as it was read, and its
    // size serves the counts below.
    for (OgrenciSatiri &s : satirlar)
        s.sinif = excel_okuma::sinifBirimsiz(s.sinif, birimler);
    // Only the filter can empty the list here, since a file without students has already been
    // turned away.
    if (satirlar.isEmpty()) {
        co_await pencere_iskeleti::bilgi(yer, QStringLiteral("yatili_yok"), QStringLiteral("Yatılı öğrenci bulunamadı"),
                                yatiliYokMetni(dosya.ogrenciler.size()));
        co_return false;
    }

    QList<KayitliOgrenci> kayitli;
    // A server or connection error at this point does not end the flow: `kayitli` stays empty and
    // the preparation below works without registered students. Exceptions of other types still
    // leave the function.
    try {
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/ogrenciler")); };
        kayitli = kayitlilar(co_await oturum.istek(cagri));
    } catch (const ApiHatasi &) {
    } catch (const BaglantiHatasi &) {
    }
    if (!yer)
        co_return false;

    const YuklemeHazirligi hazirlik =
        excel_okuma::yuklemeyiHazirla(satirlar, birim, birimler, liste, dosya, kayitli);
    YuklemeOzeti ozet;
    ozet.birim = birim;
    ozet.birimVar = !birimler.isEmpty();
    // The summary only borrows `hazirlik` and `dosya` by address. Both stay in this coroutine's
    // frame until the confirmation has completed.
    ozet.hazirlik = &hazirlik;
    ozet.dosya = &dosya;
    ozet.liste = liste;
    // Gathers the groups into one list for the dialog and counts those set apart once more on
    // their own. With 40 students for the chosen unit and 3 in a separate group, `satirlar` holds
    // 43 and `kurumDisiSayisi` is 3. The unit's name is taken from the first separate group that
    // is met while the count is still 0.
    for (const YuklemeGrubu &g : hazirlik.gruplar) {
        ozet.satirlar.append(g.ogrenciler);
        ozet.tamamlanan += g.tamamlanan;
        if (ayriBirimGrubu(g, birim)) {
            if (ozet.kurumDisiSayisi == 0)
                ozet.kurumDisiBirimi = g.birim;
            ozet.kurumDisiSayisi += g.ogrenciler.size();
        }
    }
    // First the rows kept, then the rows left out: 60 boarders among 200 students give {60, 140}.
    if (filtreli)
        ozet.pansiyonFiltresi = std::pair{satirlar.size(), dosya.ogrenciler.size() - satirlar.size()};
    // `gonder` writes to these three through references. yuklemeOnayi does not complete while a
    // started send is running, so they still exist during the send and are final when they are
    // read below.
    Toplamlar toplam;
    int gonderilen = 0;
    std::optional<QString> hata;
    // Sent while the confirmation stands, its button turning.
    const std::function<QCoro::Task<>()> gonder = [&]() -> QCoro::Task<> {
        try {
            // The new unit is added before the first group is posted. A failure here leaves
            // `gonderilen` at 0 with no group sent.
            if (hazirlik.yeniBirim)
                co_await okul_birimleri::ekle(oturum, *hazirlik.yeniBirim);
            // One request for each group, strictly one after the other. If the second of three
            // fails, `gonderilen` is 1, the third is not tried and `toplam` holds the figures of
            // the first alone.
            for (const YuklemeGrubu &g : hazirlik.gruplar) {
                Json govde = gonderimGovdesi(liste, g);
                auto cagri = [govde](ApiIstemcisi &api) {
                    return api.post(QStringLiteral("/v1/yonetim/ogrenciler/excel"), govde);
                };
                toplam.ekle(co_await oturum.istek(cagri));
                ++gonderilen;
            }
        } catch (const std::exception &h) {
            // Kept as text instead of being raised: the dialog's handler closes the window after
            // the send returns, and an exception would skip that step.
            hata = api::hataMetni(h);
        }
    };
    const bool onay = co_await yuklemeOnayi(yer, ozet, gonder);
    if (!onay)
        co_return false;
    // The dialog's yes only says that the sending was started and has ended; whether it worked is
    // known from `hata`. With one group already in, the answer is still true, because the students
    // on the server have changed.
    if (hata) {
        if (yer)
            ortak::bildir(yer,
                          gonderilen > 0 ? QStringLiteral("Listenin bir bölümü yüklendi, kalanı yüklenemedi: ") + *hata
                                         : *hata,
                          true);
        co_return gonderilen > 0;
    }
    // The list has gone through, so the answer is true even though no widget is left to show the
    // summary on.
    if (!yer)
        co_return true;
    co_await pencere_iskeleti::bilgi(yer, QStringLiteral("yukleme_ozeti"), QStringLiteral("Yükleme tamamlandı"),
                            ozetMetni(liste, birim, toplam, ozet.kurumDisiSayisi, ozet.kurumDisiBirimi,
                                      ozet.dosya->disaridaKalan));
    co_return true;
}

// `ozet` and what it points to must stay alive until the task completes. With an empty `yukle`
// this is a plain yes or no question; otherwise the button starts the send and the answer is true
// whenever a send was started.
QCoro::Task<bool> yuklemeOnayi(QWidget *baglam, const YuklemeOzeti &ozet, std::function<QCoro::Task<>()> yukle)
{
    const YuklemeDenetimi &denetim = ozet.hazirlik->denetim;
    PencereIskeleti p(baglam, QStringLiteral("yukleme_onayi"),
                      ogrenci_islemleri::listeEtiketi(ozet.liste) + QStringLiteral(" listesine yükle"), true, 600);
    QWidget *ic = p.ic();
    // Returns the label so that a caller can give it an object name.
    const auto satir = [&](const QString &metin, int agirlik = 400) {
        QLabel *l = sarili(metin, AppTheme::yazi(14, agirlik), ortak::TemaRengi::yazi, ic);
        p.govde->addWidget(l);
        return l;
    };
    if (ozet.birimVar)
        p.govde->addWidget(new SoftChip(QStringLiteral("Birim: ") + birimAdi(ozet.birim),
                                        QColor::fromRgba(AppTheme::vurgu), std::nullopt, 12, ic),
                           0, Qt::AlignLeft);
    satir(QString::number(ozet.satirlar.size()) + QStringLiteral(" öğrenci okundu."), 700)
        ->setObjectName(QStringLiteral("okunan"));
    if (const QString s = sinifSatiri(ozet.satirlar); !s.isEmpty())
        satir(s);
    if (ozet.pansiyonFiltresi)
        satir(pansiyonFiltreMetni(ozet.pansiyonFiltresi->first, ozet.pansiyonFiltresi->second));
    if (ozet.kurumDisiSayisi > 0)
        p.govde->addWidget(new BilgiKutusu(kurumDisiMetni(ozet.kurumDisiSayisi, ozet.kurumDisiBirimi,
                                                          ozet.hazirlik->yeniBirim.has_value()),
                                           QColor::fromRgba(AppTheme::vurgu), Ikon::bilgi, ic));
    if (ozet.tamamlanan > 0)
        satir(tamamlananMetni(ozet.tamamlanan));
    satir(QStringLiteral("Okunan sütunlar: ") + ozet.dosya->ozet);
    if (ozet.dosya->adSoyadVar)
        satir(QStringLiteral("Ad ve soyad tek sütundaydı: son kelime soyad olarak ayrıldı."));
    if (ozet.dosya->atlanan > 0)
        satir(atlananMetni(ozet.dosya->atlanan));
    if (ozet.dosya->disaridaKalan > 0)
        satir(disaridaKalanMetni(ozet.dosya->disaridaKalan, false))->setObjectName(QStringLiteral("disarida_kalan"));
    for (const QString &h : denetim.hatalar) {
        auto *k = new BilgiKutusu(h, QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, ic);
        k->setObjectName(QStringLiteral("hata"));
        p.govde->addWidget(k);
    }
    for (const QString &u : denetim.uyarilar) {
        auto *k = new BilgiKutusu(u, QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, ic);
        k->setObjectName(QStringLiteral("uyari"));
        p.govde->addWidget(k);
    }
    // The box is made only for warnings without errors: with an error the upload button stays off
    // and a tick would change nothing. Further down, a null `okudum` means that there is no tick
    // to wait for.
    QCheckBox *okudum = nullptr;
    if (!denetim.uyarilar.isEmpty() && denetim.hatalar.isEmpty()) {
        okudum = new QCheckBox(QStringLiteral("Uyarıları okudum, liste ve birim doğru"), ic);
        okudum->setObjectName(QStringLiteral("okudum"));
        p.govde->addWidget(okudum);
    }
    const bool tasimali = ozet.liste == QLatin1String("tasimali");
    const bool pansiyon = ozet.liste == QLatin1String("pansiyon");
    // A missing village or room column is only announced; it does not hold the button back.
    if (tasimali && !ozet.dosya->koyVar)
        p.govde->addWidget(new BilgiKutusu(QStringLiteral("Köy / mahalle sütunu bulunamadı; köy bilgisi yüklenmeyecek."),
                                           QColor::fromRgba(AppTheme::vurgu), Ikon::bilgi, ic));
    if (pansiyon && !ozet.dosya->odaVar)
        p.govde->addWidget(new BilgiKutusu(QStringLiteral("Oda sütunu bulunamadı; öğrenciler odasız listelenecek (oda "
                                                          "sonra tek tek girilebilir)."),
                                           QColor::fromRgba(AppTheme::vurgu), Ikon::bilgi, ic));
    p.govde->addWidget(new SectionLabel(QStringLiteral("İlk satırlar (kaydedileceği gibi)"), std::nullopt, nullptr, ic));
    QStringList basliklar{QStringLiteral("No"), QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("Sınıf")};
    if (tasimali)
        basliklar.append(QStringLiteral("Köy"));
    if (pansiyon)
        basliklar.append(QStringLiteral("Oda"));
    auto *tabloKaydirma = new QScrollArea(ic);
    tabloKaydirma->setFrameShape(QFrame::NoFrame);
    auto *tablo = new QWidget;
    auto *izgara = new QGridLayout(tablo);
    izgara->setHorizontalSpacing(16);
    for (int i = 0; i < basliklar.size(); ++i)
        izgara->addWidget(ortak::etiket(basliklar[i], AppTheme::yazi(12, 700), ortak::TemaRengi::ikincilYazi, tablo), 0, i);
    // At most five rows are shown. The type is spelled out for std::min because 5 is an int while
    // size() gives a qsizetype.
    for (int s = 0; s < std::min<qsizetype>(5, ozet.satirlar.size()); ++s) {
        const OgrenciSatiri &o = ozet.satirlar[s];
        // Names are shown in capitals, as the heading promises, without changing `ozet.satirlar`.
        // The cells follow the order and the conditions of the headers above, which is what keeps
        // the columns in line.
        QStringList hucreler{o.numara, excel_okuma::trBuyuk(o.ad), excel_okuma::trBuyuk(o.soyad), o.sinif};
        if (tasimali)
            hucreler.append(o.koy);
        if (pansiyon)
            hucreler.append(o.oda);
        // Grid row 0 holds the headers, so student `s` goes to row `s + 1`.
        for (int i = 0; i < hucreler.size(); ++i)
            izgara->addWidget(ortak::etiket(hucreler[i], AppTheme::yazi(12.5), ortak::TemaRengi::yazi, tablo), s + 1, i);
    }
    tabloKaydirma->setWidget(tablo);
    p.govde->addWidget(tabloKaydirma);
    p.govde->addStretch();

    QPushButton *vazgec = p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    const bool hataVar = !denetim.hatalar.isEmpty();
    auto *yukleDugmesi = new MesgulDugme(hataVar ? QStringLiteral("Yüklenemez") : QStringLiteral("Yükle"),
                                         DugmeRolu::birincil, Ikon::yukle, p.pencere);
    yukleDugmesi->setObjectName(QStringLiteral("yukle"));
    // The size of the dialogs' buttons, not the toolbars'.
    yukleDugmesi->setStyleSheet(QString());
    // With warnings the button turns red, besides needing the tick.
    ortak::rolVer(yukleDugmesi, DugmeRolu::birincil,
                  denetim.uyarilar.isEmpty() ? std::nullopt : std::optional(QColor::fromRgba(AppTheme::kirmizi)));
    p.dugmeler->addWidget(yukleDugmesi);
    // On at once only when there are neither errors nor warnings. With warnings the tick box
    // switches it on and off; with errors nothing does, since no box was made.
    yukleDugmesi->setEnabled(!hataVar && !okudum);
    if (okudum)
        QObject::connect(okudum, &QCheckBox::toggled, yukleDugmesi, &QPushButton::setEnabled);
    // Holds the running send. The click handler fills it and this coroutine reads it after the
    // dialog, so both share it; an empty optional means that no send was started.
    auto suren = std::make_shared<std::optional<QCoro::Task<>>>();
    QObject::connect(yukleDugmesi, &QPushButton::clicked, p.pencere,
                     [pencere = p.pencere, yukleDugmesi, vazgec, okudum, yukle, suren] {
                         if (!yukle) {
                             pencere->done(QDialog::Accepted);
                             return;
                         }
                         // A send can be started only once, so the list cannot go out twice from
                         // one dialog.
                         if (*suren)
                             return;
                         // From here on the dialog has to stay as it is. The tick box is locked
                         // too, because its toggled signal would still switch the upload button on
                         // and off during the send. The filter that blocks closing is a child of
                         // the dialog and goes with it.
                         yukleDugmesi->setMesgul(true);
                         vazgec->setEnabled(false);
                         if (okudum)
                             okudum->setEnabled(false);
                         pencere->installEventFilter(new YuklemeSurerkenKapanmaz(pencere));
                         *suren = [](QPointer<QDialog> p, std::function<QCoro::Task<>()> is) -> QCoro::Task<> {
                             // The lambda captures nothing and gets its data as parameters: those
                             // are copied into the coroutine's frame, while captures would be gone
                             // with the temporary lambda at the first suspension. The QPointer
                             // covers a dialog destroyed during the send.
                             co_await is();
                             if (p)
                                 p->done(QDialog::Accepted);
                         }(pencere, yukle);
                     });
    p.pencere->resize(640, 620);
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    // What was sent is told, however the dialog went.
    if (*suren) {
        // If the dialog went away during the send, this wait keeps the caller suspended until the
        // send has ended, and with it the variables that the send writes to. The dialog's own
        // result no longer counts.
        co_await std::move(**suren);
        co_return true;
    }
    // Reached only when no send was started: after a cancel, or after a yes with an empty `yukle`.
    co_return sonuc == QDialog::Accepted;
}

QCoro::Task<std::optional<ExcelSutunlari>> sutunlariEslestir(QWidget *baglam, HamSatirlar satirlar, QString liste)
{
    // No value here means that no matching could be set up from these rows; the caller gets the
    // same answer as after a cancel.
    std::optional<SutunEslestirme> eslestirme = SutunEslestirme::yap(satirlar, liste);
    if (!eslestirme)
        co_return std::nullopt;
    PencereIskeleti p(baglam, QStringLiteral("sutun_eslestirme"), QStringLiteral("Sütunlar tanınamadı"), true, 640);
    QWidget *ic = p.ic();
    p.govde->addWidget(new BilgiKutusu(
        QStringLiteral("Dosyada \"Okul No\", \"Adı\", \"Soyadı\" gibi başlıklar bulunamadı. Her sütunun ne olduğunu "
                       "seçin; program tahmin etmez. \"Sıra No\" ve T.C. kimlik numarası sütunlarını \"Kullanma\" "
                       "bırakın."),
        QColor::fromRgba(bilgiMavisi), Ikon::bilgi, ic));
    auto *kaydirma = new QScrollArea(ic);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    auto *kartlar = new QWidget;
    auto *kd = new QHBoxLayout(kartlar);
    kd->setContentsMargins(0, 0, 0, 0);
    QList<SecimKarti *> cerceveler;
    QList<QComboBox *> secimler;
    // One card for each column of the file: its number, the choice of what it is, and the sample
    // cells below. `cerceveler` and `secimler` grow together, so one index names the same column
    // in both and in `eslestirme`.
    for (int sutun = 0; sutun < eslestirme->sutunSayisi(); ++sutun) {
        auto *kart = new SecimKarti(10, kartlar);
        kart->setObjectName(QStringLiteral("sutun_karti"));
        kart->setFixedWidth(150);
        auto *d = new QVBoxLayout(kart);
        d->addWidget(ortak::etiket(QString::number(sutun + 1) + QStringLiteral(". sütun"), AppTheme::yazi(12, 700),
                                   ortak::TemaRengi::ikincilYazi, kart));
        auto *secim = new QComboBox(kart);
        secim->setObjectName(QStringLiteral("sutun_%1").arg(sutun));
        // The label is for the user; the key travels as the item's data and is what the change
        // handler below reads.
        for (const SutunEslestirme::Secenek &s : eslestirme->secenekler())
            secim->addItem(s.etiket, s.anahtar);
        kisalan_liste::acilirListe(secim);
        d->addWidget(secim);
        for (int i = 0; i < eslestirme->ornekler().size(); ++i) {
            auto *h = new ortak::KisalanEtiket(eslestirme->ornek(i, sutun), kart);
            h->setObjectName(QStringLiteral("ornek"));
            // The text is a cell of the file. Left to guess, QLabel would draw markup found in it
            // instead of showing it.
            h->setTextFormat(Qt::PlainText);
            h->setFont(AppTheme::yazi(12));
            ortak::temaRengiVer(h, ortak::TemaRengi::yazi);
            d->addWidget(h);
        }
        d->addStretch();
        kd->addWidget(kart);
        cerceveler.append(kart);
        secimler.append(secim);
    }
    kd->addStretch();
    kaydirma->setWidget(kartlar);
    // Taken once all the cards are in place, so that the size hint covers the samples too.
    kaydirma->setMinimumHeight(kartlar->sizeHint().height() + 20);
    p.govde->addWidget(kaydirma);
    auto *sorun = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, ic);
    sorun->setObjectName(QStringLiteral("sorun"));
    p.govde->addWidget(sorun);
    p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    QPushButton *devam = p.dugme(QStringLiteral("devam"), QStringLiteral("Devam"), QDialog::Accepted);

    // The handlers must all work on the same matching object, so they hold its address instead of
    // a copy. It stays in this coroutine's frame while the dialog is open.
    SutunEslestirme *e = &*eslestirme;
    // Derives the whole state of the dialog from the matching: a card is marked when its column
    // has a use, the red box shows the current problem, and the button to go on works only when
    // there is none.
    const auto guncelle = [e, cerceveler, sorun, devam] {
        for (int i = 0; i < cerceveler.size(); ++i)
            cerceveler[i]->setSecili(!e->secim(i).isEmpty());
        const std::optional<QString> s = e->sorun();
        sorun->setVisible(s.has_value());
        sorun->setMetin(s.value_or(QString()));
        devam->setEnabled(!s);
    };
    for (int i = 0; i < secimler.size(); ++i) {
        // Connected after the lists were filled, because adding the first item already changes a
        // combo box's current index.
        QObject::connect(secimler[i], &QComboBox::currentIndexChanged, p.pencere, [e, i, secim = secimler[i], guncelle] {
            e->sec(i, secim->currentData().toString());
            guncelle();
        });
    }
    // Sets the first state by hand; otherwise the empty problem box would stand there until the
    // first change.
    guncelle();
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    // The problem is checked once more after the dialog, so a result is taken only from a matching
    // without one, however the dialog came to be accepted.
    if (sonuc != QDialog::Accepted || eslestirme->sorun())
        co_return std::nullopt;
    co_return eslestirme->sonuc();
}

} // namespace excel_yukleme
