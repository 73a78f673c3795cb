<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Glyfor</name>
    <message>
        <source>( Default Font )</source>
        <translation>( Шрифт по умолчанию )</translation>
    </message>
    <message>
        <source>檔案存取有問題!!!</source>
        <translation>Ошибка доступа к файлу!!!</translation>
    </message>
    <message>
        <source>來源檔無法開啟</source>
        <translation>Не удаётся открыть исходный файл</translation>
    </message>
    <message>
        <source>此檔案版本為 %.2f 無法進行編輯</source>
        <translation>Версия этого файла %.2f, его нельзя редактировать</translation>
    </message>
    <message>
        <source>%s 檔開啟失敗</source>
        <translation>Не удалось открыть файл %s</translation>
    </message>
    <message>
        <source>無2 Bytes資料可產生.....</source>
        <translation>Нет данных 2 Bytes для создания.....</translation>
    </message>
    <message>
        <source>輸入字數不正確</source>
        <translation>Введено неверное число символов</translation>
    </message>
    <message>
        <source>字型檔內無此文字</source>
        <translation>В файле шрифта нет этого символа</translation>
    </message>
    <message>
        <source>Font ID : </source>
        <translation>Номер шрифта : </translation>
    </message>
    <message>
        <source>Font Type :</source>
        <translation>Тип шрифта :</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Жирный</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Strike Out</source>
        <translation>Зачёркнутый</translation>
    </message>
    <message>
        <source>UnderLine</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Всего : </translation>
    </message>
    <message>
        <source>characters</source>
        <translation>символов</translation>
    </message>
    <message>
        <source>LORRIN Font(*.lft)|*.lft||</source>
        <translation>Шрифт LORRIN(*.lft)|*.lft||</translation>
    </message>
    <message>
        <source>字型產生器</source>
        <translation>Генератор шрифтов</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>語系 :</source>
        <translation>Тип :</translation>
    </message>
    <message>
        <source>檔案說明</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>訊息</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>字型</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>字體製作....</source>
        <translation>Создать шрифт....</translation>
    </message>
    <message>
        <source>開啟...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <source>存檔...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>切換到</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <source>1 Byte Font</source>
        <translation>Однобайтовый шрифт</translation>
    </message>
    <message>
        <source>2 Byte Font</source>
        <translation>Двухбайтовый шрифт</translation>
    </message>
    <message>
        <source>樣式</source>
        <translation>Начертание</translation>
    </message>
    <message>
        <source>大小( H x W)</source>
        <translation>Размер ( H x W)</translation>
    </message>
    <message>
        <source>預覽</source>
        <translation>Образец</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Эффекты</translation>
    </message>
    <message>
        <source>刪除線</source>
        <translation>Зачёркнутый</translation>
    </message>
    <message>
        <source>底線</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>編輯字元</source>
        <translation>Символ</translation>
    </message>
    <message>
        <source>儲存</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>尚未存檔</source>
        <translation>Ещё не сохранено</translation>
    </message>
    <message>
        <source>你要儲存檔案嗎?</source>
        <translation>Сохранить файл?</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
</context>
</TS>
