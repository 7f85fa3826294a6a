#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The XML of one workbook part, read tag by tag while it unpacks. It holds
// the tag or the piece of text at hand and nothing of what lies behind, so a
// sheet of half a million empty cells costs the time of reading it and no
// memory. Text that no caller asks for (between cells, comments) is passed
// over unread.
//
// Damaged XML (cut, unbalanced, an undefined entity, a second root) raises
// std::runtime_error with the reader's Turkish text; a document type
// declaration too, as OOXML never has one and entity tricks come that way.
// A tag or a text that alone passes `azamiParca`, and nesting deeper than
// `azamiDerinlik`, raise XlsHatasi "Excel dosyası çok büyük.".
class XmlAkisi
{
public:
    // Fills `hedef` with up to `en` bytes of the part; 0 at its end. It
    // raises on its own when the part is damaged or too large.
    using Kaynak = std::function<qsizetype(char *hedef, qsizetype en)>;

    // A workbook nests a dozen levels; only a hostile file goes deeper.
    static constexpr int azamiDerinlik = 256;
    // No tag or text of a part comes near this (a cell holds at most 32,767
    // characters).
    static constexpr qsizetype azamiParca = 8 * 1024 * 1024;

    enum class Olay { Baslangic, Bitis, Son };

    // `ad` names the part in messages. A part in another encoding than
    // UTF-8, by its byte-order mark or its declaration, is read through a
    // decoder.
    XmlAkisi(Kaynak kaynak, QString ad);

    // The next start or end tag; an empty element gives both. Son once the
    // root element has closed and the part has ended.
    Olay ilerle();
    Olay olay() const { return m_olay; }
    // The local name of the tag at hand (without a namespace prefix).
    QByteArrayView ad() const;
    // The start tag at hand was written empty ("<c/>").
    bool bos() const { return m_bos; }
    // An attribute of the start tag at hand by its name as written, its
    // value decoded. Attributes are read before the element's text.
    std::optional<QString> ozellik(QByteArrayView ad) const;
    // An attribute by its local name whose namespace ends with `isimAlaniSonu`.
    std::optional<QString> ozellik(QByteArrayView yerelAd, QByteArrayView isimAlaniSonu) const;
    // The text of the element whose start tag is at hand, its children's
    // text included. The reader then stands on the element's end tag.
    QString ogeMetni();

private:
    struct Ozellik
    {
        QByteArrayView ad;
        QByteArrayView deger;
    };
    struct IsimAlani
    {
        int derinlik;
        QByteArray onEk;
        QByteArray adres;
    };

    [[noreturn]] void bozuk() const;
    bool doldur();
    bool yeter(qsizetype n);
    void kodCoz();
    // The index of `aranan` at or after `bas`, reading more as needed; -1 at
    // the end. With `birak` the bytes before it are dropped as they pass.
    qsizetype bul(QByteArrayView aranan, qsizetype bas, bool birak);
    void etiketOku(QByteArray *metin);
    void ozellikleriAyir() const;
    void isimAlanlariniOku();
    void metinEkle(QByteArray &hedef, QByteArrayView ham) const;
    void metinCoz(QByteArray &hedef, QByteArrayView ham, bool ozellikte) const;
    void kokAc(bool bos);
    void yiginaKoy(QByteArrayView ad);
    void yigindanAl(QByteArrayView ad);
    void isimAlanlariniKapat();

    Kaynak m_kaynak;
    QString m_ad;
    QByteArray m_tampon;
    qsizetype m_konum = 0;
    bool m_bitti = false;
    bool m_kokBitti = false;
    bool m_kokVar = false;

    Olay m_olay = Olay::Son;
    bool m_bos = false;
    bool m_bosBitis = false;
    // The tag at hand, as offsets into the buffer: its name and its attributes.
    qsizetype m_adBas = 0;
    qsizetype m_adBoy = 0;
    qsizetype m_yerelBas = 0;
    qsizetype m_ozellikBas = 0;
    qsizetype m_ozellikBoy = 0;
    mutable bool m_ozellikAyrildi = false;
    mutable std::vector<Ozellik> m_ozellikler;

    // The names of the open elements, one after another.
    QByteArray m_yigin;
    QList<qsizetype> m_yiginBoylari;
    QList<IsimAlani> m_isimAlanlari;
};
