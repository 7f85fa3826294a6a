/*
 * Prepares a student list that has already been read from a file for upload: it splits the rows
 * into the chosen unit and an outside group, fills in classes the file lacks from the registered
 * students, and gathers the errors and warnings to show before anything is sent. Control starts in
 * yuklemeyiHazirla, which for each non-empty group runs sinifiKayittanTamamla and then
 * yuklemeDenetimi; the order matters because the checks judge the completed classes. Names are
 * compared through one key and shown through a separate visible form, so matching and display
 * never mix. The functions work on their arguments and return new values; the state kept between
 * calls is compiled patterns and fixed texts.
 */
#include "cekirdek/tablolar/yukleme_hazirligi.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <QHash>
#include <QSet>

namespace excel_okuma {

namespace {

// The list whose upload may change registered names and classes. In check 8 a difference is a
// warning for this list and an error for every other one.
const QString genelListe = QStringLiteral("kilik_kiyafet");
// Used when none of the school's units counts as an outside unit. Since it is then missing from
// the school's units, yuklemeyiHazirla also reports it as a new unit.
const QString varsayilanDisBirim = QStringLiteral("Kurum Dışı");

// Names compare in one normal form: an "İ" written as "I" and a combining
// dot, an "i" with one, a "Ş" as "S" and a cedilla, is the letter itself.
QString adAnahtari(const QString &ad)
{
    // The result is a key for comparing and must not be shown to the user; gorunurAd makes the
    // text for that. Both sides of a comparison have to pass through here, or equal names will
    // look different.
    return bosluklariTekle(aramaAnahtari(tekBicim(ad)));
}

// A name as the checks show it: in that normal form and upper case, with
// each character a reader could not see or could not tell from a letter of
// the alphabet (a mark on its own, a zero-width or other odd space, a
// letter of another script) written as its code, so that two names that
// differ show where.
QString gorunurAd(const QString &ad)
{
    const QString t = trBuyuk(tekBicim(ad));
    QString sonuc;
    sonuc.reserve(t.size());
    // Going by code point rather than by QChar keeps a character outside the basic plane whole, so
    // it yields one code and not two surrogate halves.
    for (const char32_t c : t.toUcs4()) {
        const QChar::Category tur = QChar::category(c);
        // The letter categories of QChar stand next to each other in the enum, from
        // Letter_Uppercase to Letter_Other, which is why a range test is enough.
        const bool harf = tur >= QChar::Letter_Uppercase && tur <= QChar::Letter_Other;
        // Plain space and printable ASCII pass, as do Latin letters beyond ASCII such as Ş or Ğ. A
        // Cyrillic А, which looks like a Latin A, comes out as [U+0410], and a zero-width space as
        // [U+200B].
        const bool olagan = c == U' ' || (c > U' ' && c < 0x7f)
                            || (harf && QChar::script(c) == QChar::Script_Latin);
        if (olagan)
            sonuc += QString::fromUcs4(&c, 1);
        else
            sonuc += QString::asprintf("[U+%04X]", uint(c));
    }
    return sonuc;
}

QString satirAdi(const OgrenciSatiri &r)
{
    return r.ad + QLatin1Char(' ') + r.soyad;
}

// Number and unit are left out because callers write them in front. An empty class or village is
// dropped together with its comma.
QString ogrenciMetni(const OgrenciSatiri &r)
{
    QStringList parcalar{gorunurAd(satirAdi(r))};
    if (!r.sinif.isEmpty())
        parcalar.append(r.sinif);
    if (!r.koy.isEmpty())
        parcalar.append(trBuyuk(r.koy));
    return parcalar.join(QStringLiteral(", "));
}

// A bullet list: a line per entry, six at most, then how many more.
QString satirlar(const QStringList &girdiler)
{
    // Every entry brings its own leading line break, so the result can be appended straight to a
    // sentence, and an empty list adds nothing. With 8 entries, six are listed and the last line
    // speaks of 2 more.
    QString metin;
    for (qsizetype i = 0; i < std::min<qsizetype>(girdiler.size(), 6); ++i)
        metin += QStringLiteral("\n• ") + girdiler[i];
    if (girdiler.size() > 6)
        metin += QStringLiteral("\n• … ve %1 öğrenci daha").arg(girdiler.size() - 6);
    return metin;
}

// The ellipsis gives no count of what was cut, so callers state the total themselves, before the
// list.
QString kisaListe(const QStringList &girdiler)
{
    QString metin = girdiler.mid(0, 3).join(QStringLiteral(", "));
    if (girdiler.size() > 3)
        metin += QStringLiteral("…");
    return metin;
}

// An empty unit name stands for the main unit throughout these functions, so any text shown to the
// user needs this substitute.
QString birimEtiketi(const QString &birim)
{
    return birim.isEmpty() ? QStringLiteral("Ana birim (örgün)") : birim;
}

// Captures the grade at the start of a class. The lookahead wants the end, a hyphen or a space
// after it, so 11-A gives 11 while 123 gives no match instead of 12.
const QRegularExpression &kademeKalibi()
{
    static const QRegularExpression r(QStringLiteral("\\A([0-9]{1,2}|HAZIRLIK)(?=\\z|[-")
                                      + boslukSinifi() + QStringLiteral("])"));
    return r;
}

// Matches when the grade is the entire text: 9 does, 9-A does not.
const QRegularExpression &subesizKalibi()
{
    static const QRegularExpression r(QStringLiteral("\\A([0-9]{1,2}|HAZIRLIK)\\z"));
    return r;
}

// The unit's registered students by number; of two with one number the later
// one counts.
QHash<QString, const KayitliOgrenci *> birimKayitlari(const QList<KayitliOgrenci> &kayitlilar, const QString &birim)
{
    // The values point into the caller's list, so that list must outlive the hash and must not be
    // changed while the hash is in use.
    QHash<QString, const KayitliOgrenci *> sonuc;
    for (const KayitliOgrenci &k : kayitlilar) {
        if (k.birim == birim)
            sonuc.insert(k.numara, &k);
    }
    return sonuc;
}

} // namespace

// Removes unit names written inside a class text, with or without brackets around them. Matching
// is done in upper case on both sides, and the remainder goes through sinifDuzelt.
QString sinifBirimsiz(const QString &sinif, const QStringList &birimler)
{
    // Called for every row of a list: each unit's pattern is compiled once.
    thread_local QHash<QString, QRegularExpression> kaliplar;
    QString t = trBuyuk(sinif);
    for (const QString &birim : birimler) {
        const QString u = trBuyuk(birim);
        // An empty name would leave a pattern made of optional brackets and separators, which
        // would eat separators that belong to the class.
        if (u.isEmpty())
            continue;
        auto it = kaliplar.find(u);
        if (it == kaliplar.end()) {
            // Bounds the cache, which otherwise would grow with every unit name seen by the
            // thread. Clearing invalidates the iterator, but it is assigned anew from the insert
            // that follows.
            if (kaliplar.size() > 256)
                kaliplar.clear();
            // The name must stand between separators, brackets or the ends of the text, so a unit
            // name inside a longer word stays. The character before it is consumed and the one
            // after it is just looked at, which leaves that separator for the next match. The name
            // is escaped because it is free text and may hold characters special to a pattern.
            it = kaliplar.insert(u, QRegularExpression(QStringLiteral("(\\A|[") + boslukSinifi()
                                                        + QStringLiteral("(/-])\\(?") + QRegularExpression::escape(u)
                                                        + QStringLiteral("\\)?(?=\\z|[") + boslukSinifi()
                                                        + QStringLiteral(")/-])")));
        }
        // A space is put in rather than nothing, so the parts on either side of the removed name
        // do not run together.
        t.replace(*it, QStringLiteral(" "));
    }
    return sinifDuzelt(t);
}

std::optional<QString> sinifKademesi(const QString &sinif)
{
    const auto m = kademeKalibi().match(sinifDuzelt(sinifHucresi(sinif)));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

// The text is matched as it stands, with no clean-up, so callers pass a class that is already in
// normal form.
bool subesizSinif(const QString &sinif)
{
    return subesizKalibi().match(sinif).hasMatch();
}

// Returns a copy of the rows with missing classes filled in, and the number of rows filled. A row
// qualifies when its class is empty or a bare grade; a class that already names a section is never
// overwritten.
std::pair<QList<OgrenciSatiri>, int> sinifiKayittanTamamla(const QList<OgrenciSatiri> &satirlar,
                                                           const QString &birim,
                                                           const QList<KayitliOgrenci> &kayitlilar)
{
    const QHash<QString, const KayitliOgrenci *> numarayla = birimKayitlari(kayitlilar, birim);
    QList<OgrenciSatiri> sonuc = satirlar;
    int sayi = 0;
    for (OgrenciSatiri &r : sonuc) {
        const KayitliOgrenci *k = numarayla.value(r.numara);
        if (!k || k->sinif.isEmpty())
            continue;
        const bool subesiz = subesizSinif(r.sinif);
        if (!r.sinif.isEmpty() && !subesiz)
            continue;
        // The number alone is not enough: if it is mistyped or belongs to someone else, the row
        // would get another student's class.
        if (adAnahtari(k->adSoyad) != adAnahtari(satirAdi(r)))
            continue;
        // A bare grade must agree with the registered one: file 9 with registered 9-A becomes 9-A,
        // while file 10 with registered 9-A stays 10 and is left for the checks to report. A
        // registered class without a readable grade gives an empty optional, which never equals
        // the row's text, so that row is skipped too.
        if (subesiz && sinifKademesi(k->sinif) != r.sinif)
            continue;
        r.sinif = sinifDuzelt(k->sinif);
        ++sayi;
    }
    return {sonuc, sayi};
}

// Runs the numbered checks and collects their messages; it changes no row. Errors and warnings are
// kept apart in the result. The file pointer may be null, which skips check 7.
YuklemeDenetimi yuklemeDenetimi(const QList<OgrenciSatiri> &ogrenciler, const QString &birim,
                                const QStringList &birimler, const QString &liste, bool kurumDisi,
                                const ExcelListesi *dosya, const QList<KayitliOgrenci> &kayitlilar)
{
    YuklemeDenetimi d;
    const qsizetype n = ogrenciler.size();

    const QHash<QString, const KayitliOgrenci *> birimdekiler = birimKayitlari(kayitlilar, birim);

    // 1. Numbers of nine digits or more are identity or phone numbers.
    static const QRegularExpression uzunNumara(QStringLiteral("\\A[0-9]{9,}\\z"));
    QStringList uzunlar;
    for (const OgrenciSatiri &r : ogrenciler) {
        if (uzunNumara.match(r.numara).hasMatch())
            uzunlar.append(r.numara);
    }
    if (!uzunlar.isEmpty())
        d.hatalar.append(QString::number(uzunlar.size())
                         + QStringLiteral(" öğrencinin numarası 9 haneden uzun (") + kisaListe(uzunlar)
                         + QStringLiteral("). Bu T.C. kimlik ya da telefon numarası olabilir; okul numarası "
                                          "sütununu kontrol edin. T.C. kimlik numarası sisteme yüklenmez."));

    // 2. Numbers that run 1, 2, 3… are a sequence column.
    if (n >= 5) {
        // One number that does not parse, an empty one included, ends the loop and rules out the
        // warning, since a sequence column holds plain numbers.
        bool hepsiSayi = true;
        qsizetype sirali = 0;
        for (qsizetype i = 0; i < n && hepsiSayi; ++i) {
            bool tamam = false;
            const qlonglong deger = ogrenciler[i].numara.toLongLong(&tamam);
            hepsiSayi = tamam;
            if (tamam && deger == i + 1)
                ++sirali;
        }
        // A number counts when it equals its row's position, starting from 1. Four in five are
        // enough, so a few odd rows do not hide the pattern: 10 rows need 8 in place, 5 rows need
        // 4.
        if (hepsiSayi && double(sirali) >= 0.8 * double(n))
            d.uyarilar.append(QStringLiteral("Numaralar 1, 2, 3… diye sırayla gidiyor. Okul numarası değil "
                                             "\"Sıra No\" sütunu okunmuş olabilir."));
    }

    // 3 and 4. One number on several rows.
    QStringList numaraSirasi;
    QHash<QString, QList<qsizetype>> numaraSatirlari;
    for (qsizetype i = 0; i < n; ++i) {
        auto &siralar = numaraSatirlari[ogrenciler[i].numara];
        if (siralar.isEmpty())
            numaraSirasi.append(ogrenciler[i].numara);
        siralar.append(i);
    }
    QStringList farkliNumaralar;
    QStringList farkliGirdiler;
    QStringList tekrarlar;
    for (const QString &numara : numaraSirasi) {
        const QList<qsizetype> &siralar = numaraSatirlari[numara];
        if (siralar.size() < 2)
            continue;
        // Distinct name keys decide the case: one key means the same student was written twice,
        // two or more mean different students share the number. Spelling variants that give the
        // same key count as one student.
        QSet<QString> adlar;
        for (qsizetype i : siralar)
            adlar.insert(adAnahtari(satirAdi(ogrenciler[i])));
        if (adlar.size() < 2) {
            tekrarlar.append(numara);
            continue;
        }
        farkliNumaralar.append(numara);
        const KayitliOgrenci *kayitli = birimdekiler.value(numara);
        for (qsizetype i : siralar) {
            QString girdi = QStringLiteral("No ") + numara + QStringLiteral(", dosyadaki ")
                            + QString::number(i + 1) + QStringLiteral(". öğrenci: ") + ogrenciMetni(ogrenciler[i]);
            // Points out which of the conflicting rows matches the registration, a hint as to
            // which row has the wrong number. Without a registration, or when no name fits, no row
            // is marked.
            if (kayitli && adAnahtari(kayitli->adSoyad) == adAnahtari(satirAdi(ogrenciler[i])))
                girdi += QStringLiteral(" ← okulda bu numarayla kayıtlı olan");
            farkliGirdiler.append(girdi);
        }
    }
    if (!farkliNumaralar.isEmpty())
        d.uyarilar.append(QString::number(farkliNumaralar.size())
                          + QStringLiteral(" numara dosyada FARKLI öğrencilere yazılmış. Böyle yüklenirse son "
                                           "satırdaki öğrenci kaydedilir, diğeri yüklenmez. Excel'de yanlış olan "
                                           "numarayı düzeltip yeniden yükleyin.")
                          + satirlar(farkliGirdiler));
    if (!tekrarlar.isEmpty())
        d.uyarilar.append(QString::number(tekrarlar.size())
                          + QStringLiteral(" öğrenci dosyada birden çok kez yazılmış (No ") + kisaListe(tekrarlar)
                          + QStringLiteral("). Tek kayıt olarak yüklenir."));

    // 5. Digits in names.
    QStringList rakamliAdlar;
    for (const OgrenciSatiri &r : ogrenciler) {
        if (rakamVar(r.ad + r.soyad))
            rakamliAdlar.append(kirp(satirAdi(r)));
    }
    if (!rakamliAdlar.isEmpty())
        d.uyarilar.append(QString::number(rakamliAdlar.size()) + QStringLiteral(" öğrencinin adında rakam var (")
                          + kisaListe(rakamliAdlar) + QStringLiteral("). Ad sütunu doğru mu?"));

    // 6. The same students already registered in another unit.
    QHash<QString, QString> dosyadakiAd;
    // If a number occurs on several rows, the last row's name is the one kept.
    for (const OgrenciSatiri &r : ogrenciler)
        dosyadakiAd.insert(r.numara, adAnahtari(satirAdi(r)));
    QStringList digerBirimler;
    QHash<QString, QStringList> digerNumaralar;
    for (const KayitliOgrenci &k : kayitlilar) {
        // A number already registered in the chosen unit is no sign of a wrong unit, even if
        // another unit has the same number.
        if (k.birim == birim || birimdekiler.contains(k.numara))
            continue;
        const auto it = dosyadakiAd.constFind(k.numara);
        // Units number their students separately here, so an equal number counts only together
        // with an equal name.
        if (it == dosyadakiAd.cend() || *it != adAnahtari(k.adSoyad))
            continue;
        // Must be asked before the append below creates the entry; it keeps each unit once, in the
        // order first met.
        if (!digerNumaralar.contains(k.birim))
            digerBirimler.append(k.birim);
        digerNumaralar[k.birim].append(k.numara);
    }
    for (const QString &b : digerBirimler) {
        const QStringList &numaralar = digerNumaralar[b];
        d.uyarilar.append(QStringLiteral("Dosyadaki ") + QString::number(numaralar.size())
                          + QStringLiteral(" öğrenci aynı numara ve ad soyadla ")
                          + (b.isEmpty() ? QStringLiteral("örgünde (ana birim)") : b + QStringLiteral(" biriminde"))
                          + QStringLiteral(" zaten kayıtlı (No ") + kisaListe(numaralar) + QStringLiteral("). Bu liste ")
                          + (b.isEmpty() ? QStringLiteral("örgün") : b)
                          + QStringLiteral(" öğrencilerinin olabilir; doğru birimi seçtiğinizden emin olun."));
    }

    // 7. The file names another unit of the school.
    if (dosya) {
        for (const QString &b : birimler) {
            const QString anahtar = aramaAnahtari(b);
            // An empty key would leave only the two boundary groups in the pattern, and these
            // could match text that names no unit.
            if (b == birim || kurumDisiMi(b) || anahtar.isEmpty())
                continue;
            // The boundaries keep a short unit name from being found inside a longer word or
            // number.
            const QRegularExpression kalip(QStringLiteral("(\\A|[^a-z0-9])") + QRegularExpression::escape(anahtar)
                                           + QStringLiteral("(\\z|[^a-z0-9])"));
            if (dosya->geciyor(kalip))
                d.uyarilar.append(QStringLiteral("Dosyada \"") + b + QStringLiteral("\" yazıyor ama ")
                                  + birimEtiketi(birim) + QStringLiteral(" seçildi. Bu liste ") + b
                                  + QStringLiteral(" öğrencilerinin olabilir."));
        }
    }

    // 8. Registered students whose name or class differs, and new ones.
    if (!birimdekiler.isEmpty()) {
        QStringList kayitsizlar;
        QStringList adFarklari;
        QStringList sinifFarklari;
        QSet<QString> gorulen;
        for (const OgrenciSatiri &r : ogrenciler) {
            // Only the first row of a number is compared here; repeated numbers were already
            // reported by checks 3 and 4.
            if (gorulen.contains(r.numara))
                continue;
            gorulen.insert(r.numara);
            const KayitliOgrenci *k = birimdekiler.value(r.numara);
            if (!k) {
                kayitsizlar.append(QStringLiteral("No ") + r.numara + QStringLiteral(": ") + ogrenciMetni(r));
            } else if (adAnahtari(k->adSoyad) != adAnahtari(satirAdi(r))) {
                adFarklari.append(QStringLiteral("No ") + r.numara + QStringLiteral(": kayıtlı ") + gorunurAd(k->adSoyad)
                                  + QStringLiteral(", dosyada ") + gorunurAd(satirAdi(r)));
            } else {
                const QString kayitliSinif = sinifDuzelt(k->sinif);
                const bool subesiz = subesizSinif(r.sinif);
                // An empty class in the file is no difference, and neither is a bare grade that
                // fits the registered class. Registered 10-A against 9 in the file is reported, as
                // "9. sınıf" to show that no section was given.
                if (!r.sinif.isEmpty() && r.sinif != kayitliSinif
                    && !(subesiz && sinifKademesi(k->sinif) == r.sinif))
                    sinifFarklari.append(QStringLiteral("No ") + r.numara + QLatin1Char(' ') + trBuyuk(k->adSoyad)
                                         + QStringLiteral(": kayıtlı ") + kayitliSinif + QStringLiteral(", dosyada ")
                                         + r.sinif + (subesiz ? QStringLiteral(". sınıf") : QString()));
            }
        }
        if (!adFarklari.isEmpty() || !sinifFarklari.isEmpty()) {
            QStringList ozet;
            if (!sinifFarklari.isEmpty())
                ozet.append(QString::number(sinifFarklari.size()) + QStringLiteral(" öğrencinin sınıfı"));
            if (!adFarklari.isEmpty())
                ozet.append(QString::number(adFarklari.size()) + QStringLiteral(" öğrencinin adı"));
            // Names come first and share the limit of six lines with the classes, so with six name
            // differences no class line is shown. The counts in the sentence above still cover
            // both.
            const QString madde = satirlar(adFarklari + sinifFarklari);
            if (liste == genelListe)
                d.uyarilar.append(QStringLiteral("Okulda kayıtlı ") + ozet.join(QStringLiteral(" ve "))
                                  + QStringLiteral(" bu dosyadakinden farklı; yüklerseniz dosyadakiyle güncellenir. "
                                                   "Yeni öğretim yılının listesi değilse yüklemeyin.")
                                  + madde);
            else
                d.hatalar.append(
                    QStringLiteral("Okulda kayıtlı ") + ozet.join(QStringLiteral(" ve "))
                    + QStringLiteral(" bu dosyadakinden farklı. Dosya eski olabilir (ör. geçen yılın listesi). Bu "
                                     "listeyle kayıtlı öğrencilerin bilgisi değiştirilmez: güncel listeyi hazırlayıp "
                                     "yeniden yükleyin; yeni öğretim yılıysa önce genel öğrenci listesini (kıyafet "
                                     "kontrol) e-Okul'un güncel listesiyle yükleyin.")
                    + madde);
        }
        // For the general list, new students are expected and go unmentioned. For other lists this
        // remains a warning, so it does not add to the errors.
        if (!kayitsizlar.isEmpty() && liste != genelListe)
            d.uyarilar.append(QString::number(kayitsizlar.size()) + QStringLiteral(" öğrenci okulda (")
                              + birimEtiketi(birim)
                              + QStringLiteral(") kayıtlı değil; yüklerseniz yeni öğrenci olarak eklenir. Mezun olan "
                                               "ya da okuldan ayrılan öğrenciler olabilir.")
                              + satirlar(kayitsizlar));
    }

    // 9. Grade-only classes that no registered record could complete.
    if (!kurumDisi) {
        QStringList subesizler;
        for (const OgrenciSatiri &r : ogrenciler) {
            // Relies on sinifiKayittanTamamla having run before. Numbers registered in the unit
            // are left out because the message says the section is missing for want of a
            // registration, which would be untrue for them.
            if (subesizSinif(r.sinif) && !birimdekiler.contains(r.numara))
                subesizler.append(QStringLiteral("No ") + r.numara + QStringLiteral(": ") + ogrenciMetni(r));
        }
        if (!subesizler.isEmpty())
            d.uyarilar.append(
                QString::number(subesizler.size())
                + QStringLiteral(" öğrencinin dosyada yalnızca sınıf düzeyi yazıyor, şubesi yok (ör. \"9\"). Bu "
                                 "öğrenciler okulda (")
                + birimEtiketi(birim)
                + QStringLiteral(") kayıtlı olmadığı için şubeleri bulunamadı; yüklerseniz şubesiz kaydedilir. "
                                 "Şubeli listeyi (e-Okul'da \"Yatılı Öğrenci Bilgileri (Kurum İçi)\" raporu ya da "
                                 "sınıf listesi) yüklemeniz ya da önce kılık kıyafet listesini yüklemeniz önerilir.")
                + satirlar(subesizler));
    }
    return d;
}

// Entry point of the preparation. If no rows are given, the result has no groups and no messages.
YuklemeHazirligi yuklemeyiHazirla(const QList<OgrenciSatiri> &satirlar, const QString &birim,
                                  const QStringList &birimler, const QString &liste,
                                  const ExcelListesi &dosya, const QList<KayitliOgrenci> &kayitlilar)
{
    // The first outside unit of the school wins; the default name stays if there is none.
    QString disBirim = varsayilanDisBirim;
    for (const QString &b : birimler) {
        if (kurumDisiMi(b)) {
            disBirim = b;
            break;
        }
    }

    QList<YuklemeGrubu> gruplar;
    const bool secilenDis = kurumDisiMi(birim);
    if (secilenDis) {
        // When the chosen unit is itself an outside unit, the rows stay together there, whatever
        // their own outside mark says.
        gruplar.append({birim, true, satirlar, 0});
    } else {
        YuklemeGrubu ic{birim, false, {}, 0};
        YuklemeGrubu dis{disBirim, true, {}, 0};
        for (const OgrenciSatiri &r : satirlar)
            (r.kurumDisi ? dis : ic).ogrenciler.append(r);
        // The chosen unit's group comes before the outside one, and both the messages and the
        // resulting groups keep that order.
        gruplar = {ic, dis};
    }
    // Dropping empty groups here means that an outside unit nobody needs is neither checked nor
    // reported as new.
    gruplar.removeIf([](const YuklemeGrubu &g) { return g.ogrenciler.isEmpty(); });

    YuklemeHazirligi h;
    for (YuklemeGrubu &g : gruplar) {
        // The lookup uses the group's own unit, so outside students are completed from the outside
        // unit's registrations and not from the chosen unit's.
        auto [dolu, sayi] = sinifiKayittanTamamla(g.ogrenciler, g.birim, kayitlilar);
        g.ogrenciler = std::move(dolu);
        g.tamamlanan = sayi;
        // True for outside rows split off from a list meant for another unit. They get no file for
        // check 7, since the file may well name the unit chosen for the list, and that would be
        // reported as a mismatch with the outside unit. Their messages get a prefix to tell them
        // from those of the chosen unit.
        const bool ayriDis = g.kurumDisi && !secilenDis;
        const YuklemeDenetimi d = yuklemeDenetimi(g.ogrenciler, g.birim, birimler, liste, g.kurumDisi,
                                                  ayriDis ? nullptr : &dosya, kayitlilar);
        const QString onek = ayriDis ? QStringLiteral("Kurum dışı öğrenciler: ") : QString();
        for (const QString &m : d.hatalar)
            h.denetim.hatalar.append(onek + m);
        for (const QString &m : d.uyarilar)
            h.denetim.uyarilar.append(onek + m);
        // Tells the caller that the outside unit is not yet among the school's units. The name is
        // compared exactly, so a unit found by the search above is never reported.
        if (g.kurumDisi && !birimler.contains(g.birim))
            h.yeniBirim = g.birim;
    }
    h.gruplar = gruplar;
    return h;
}

} // namespace excel_okuma
