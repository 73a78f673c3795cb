<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glyfor</name>
    <message>
        <source>( Default Font )</source>
        <translation>( Default Font )</translation>
    </message>
    <message>
        <source>檔案存取有問題!!!</source>
        <translation>There is a problem accessing the file!!!</translation>
    </message>
    <message>
        <source>來源檔無法開啟</source>
        <translation>The source file cannot be opened</translation>
    </message>
    <message>
        <source>此檔案版本為 %.2f 無法進行編輯</source>
        <translation>This file's version is %.2f, it cannot be edited</translation>
    </message>
    <message>
        <source>%s 檔開啟失敗</source>
        <translation>Opening the file %s failed</translation>
    </message>
    <message>
        <source>無2 Bytes資料可產生.....</source>
        <translation>There is no 2 Bytes data to generate.....</translation>
    </message>
    <message>
        <source>輸入字數不正確</source>
        <translation>The number of characters entered is wrong</translation>
    </message>
    <message>
        <source>字型檔內無此文字</source>
        <translation>The font file does not hold this character</translation>
    </message>
    <message>
        <source>Font ID : </source>
        <translation>Font ID : </translation>
    </message>
    <message>
        <source>Font Type :</source>
        <translation>Font Type :</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Strike Out</source>
        <translation>Strike Out</translation>
    </message>
    <message>
        <source>UnderLine</source>
        <translation>UnderLine</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Total : </translation>
    </message>
    <message>
        <source>characters</source>
        <translation>characters</translation>
    </message>
    <message>
        <source>LORRIN Font(*.lft)|*.lft||</source>
        <translation>LORRIN Font(*.lft)|*.lft||</translation>
    </message>
    <message>
        <source>字型產生器</source>
        <translation>Font Generator</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>語系 :</source>
        <translation>Font kind :</translation>
    </message>
    <message>
        <source>檔案說明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>訊息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>字型</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字體製作....</source>
        <translation>Make Font....</translation>
    </message>
    <message>
        <source>開啟...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>存檔...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>切換到</source>
        <translation>Go To</translation>
    </message>
    <message>
        <source>1 Byte Font</source>
        <translation>1 Byte Font</translation>
    </message>
    <message>
        <source>2 Byte Font</source>
        <translation>2 Byte Font</translation>
    </message>
    <message>
        <source>樣式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>大小( H x W)</source>
        <translation>Size ( H x W)</translation>
    </message>
    <message>
        <source>預覽</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>刪除線</source>
        <translation>Strike out</translation>
    </message>
    <message>
        <source>底線</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>編輯字元</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>儲存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>尚未存檔</source>
        <translation>Not saved yet</translation>
    </message>
    <message>
        <source>你要儲存檔案嗎?</source>
        <translation>Do you want to save the file?</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
</TS>
