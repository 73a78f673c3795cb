<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Glyfor</name>
    <message>
        <source>( Default Font )</source>
        <translation>( Czcionka domyślna )</translation>
    </message>
    <message>
        <source>檔案存取有問題!!!</source>
        <translation>Problem z dostępem do pliku!!!</translation>
    </message>
    <message>
        <source>來源檔無法開啟</source>
        <translation>Nie można otworzyć pliku źródłowego</translation>
    </message>
    <message>
        <source>此檔案版本為 %.2f 無法進行編輯</source>
        <translation>Wersja tego pliku to %.2f, nie można go edytować</translation>
    </message>
    <message>
        <source>%s 檔開啟失敗</source>
        <translation>Nie udało się otworzyć pliku %s</translation>
    </message>
    <message>
        <source>無2 Bytes資料可產生.....</source>
        <translation>Brak danych 2 Bytes do wygenerowania.....</translation>
    </message>
    <message>
        <source>輸入字數不正確</source>
        <translation>Wprowadzono złą liczbę znaków</translation>
    </message>
    <message>
        <source>字型檔內無此文字</source>
        <translation>Plik czcionki nie zawiera tego znaku</translation>
    </message>
    <message>
        <source>Font ID : </source>
        <translation>Nr czcionki : </translation>
    </message>
    <message>
        <source>Font Type :</source>
        <translation>Typ czcionki :</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normalna</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Pogrubiona</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursywa</translation>
    </message>
    <message>
        <source>Strike Out</source>
        <translation>Przekreślenie</translation>
    </message>
    <message>
        <source>UnderLine</source>
        <translation>Podkreślenie</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Razem : </translation>
    </message>
    <message>
        <source>characters</source>
        <translation>znaków</translation>
    </message>
    <message>
        <source>LORRIN Font(*.lft)|*.lft||</source>
        <translation>Czcionka LORRIN(*.lft)|*.lft||</translation>
    </message>
    <message>
        <source>字型產生器</source>
        <translation>Generator czcionek</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>語系 :</source>
        <translation>Rodzaj :</translation>
    </message>
    <message>
        <source>檔案說明</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>訊息</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>字型</source>
        <translation>Czcionka</translation>
    </message>
    <message>
        <source>字體製作....</source>
        <translation>Utwórz czcionkę....</translation>
    </message>
    <message>
        <source>開啟...</source>
        <translation>Otwórz...</translation>
    </message>
    <message>
        <source>存檔...</source>
        <translation>Zapisz...</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>切換到</source>
        <translation>Przejdź do</translation>
    </message>
    <message>
        <source>1 Byte Font</source>
        <translation>Czcionka 1-bajtowa</translation>
    </message>
    <message>
        <source>2 Byte Font</source>
        <translation>Czcionka 2-bajtowa</translation>
    </message>
    <message>
        <source>樣式</source>
        <translation>Styl</translation>
    </message>
    <message>
        <source>大小( H x W)</source>
        <translation>Rozmiar ( H x W)</translation>
    </message>
    <message>
        <source>預覽</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Efekty</translation>
    </message>
    <message>
        <source>刪除線</source>
        <translation>Przekreślenie</translation>
    </message>
    <message>
        <source>底線</source>
        <translation>Podkreślenie</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>編輯字元</source>
        <translation>Znak</translation>
    </message>
    <message>
        <source>儲存</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>尚未存檔</source>
        <translation>Jeszcze nie zapisano</translation>
    </message>
    <message>
        <source>你要儲存檔案嗎?</source>
        <translation>Czy zapisać plik?</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Nie</translation>
    </message>
</context>
</TS>
