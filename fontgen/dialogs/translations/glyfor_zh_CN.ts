<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Glyfor</name>
    <message>
        <source>( Default Font )</source>
        <translation>( 默认字体 )</translation>
    </message>
    <message>
        <source>檔案存取有問題!!!</source>
        <translation>文件存取有问题!!!</translation>
    </message>
    <message>
        <source>來源檔無法開啟</source>
        <translation>来源文件无法打开</translation>
    </message>
    <message>
        <source>此檔案版本為 %.2f 無法進行編輯</source>
        <translation>此文件版本为 %.2f 无法进行编辑</translation>
    </message>
    <message>
        <source>%s 檔開啟失敗</source>
        <translation>%s 文件打开失败</translation>
    </message>
    <message>
        <source>無2 Bytes資料可產生.....</source>
        <translation>无2 Bytes数据可生成.....</translation>
    </message>
    <message>
        <source>輸入字數不正確</source>
        <translation>输入字数不正确</translation>
    </message>
    <message>
        <source>字型檔內無此文字</source>
        <translation>字体文件内无此文字</translation>
    </message>
    <message>
        <source>Font ID : </source>
        <translation>字体编号 : </translation>
    </message>
    <message>
        <source>Font Type :</source>
        <translation>字体类型 :</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Strike Out</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>UnderLine</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>总计 : </translation>
    </message>
    <message>
        <source>characters</source>
        <translation>个字符</translation>
    </message>
    <message>
        <source>LORRIN Font(*.lft)|*.lft||</source>
        <translation>LORRIN 字体(*.lft)|*.lft||</translation>
    </message>
    <message>
        <source>字型產生器</source>
        <translation>字体生成器</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>語系 :</source>
        <translation>语系 :</translation>
    </message>
    <message>
        <source>檔案說明</source>
        <translation>文件说明</translation>
    </message>
    <message>
        <source>訊息</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>字型</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>字體製作....</source>
        <translation>字体制作....</translation>
    </message>
    <message>
        <source>開啟...</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>存檔...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>切換到</source>
        <translation>切换到</translation>
    </message>
    <message>
        <source>1 Byte Font</source>
        <translation>单字节字体</translation>
    </message>
    <message>
        <source>2 Byte Font</source>
        <translation>双字节字体</translation>
    </message>
    <message>
        <source>樣式</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>大小( H x W)</source>
        <translation>大小( H x W)</translation>
    </message>
    <message>
        <source>預覽</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>刪除線</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>底線</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>編輯字元</source>
        <translation>编辑字符</translation>
    </message>
    <message>
        <source>儲存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>尚未存檔</source>
        <translation>尚未保存</translation>
    </message>
    <message>
        <source>你要儲存檔案嗎?</source>
        <translation>你要保存文件吗?</translation>
    </message>
    <message>
        <source>是</source>
        <translation>是</translation>
    </message>
    <message>
        <source>否</source>
        <translation>否</translation>
    </message>
</context>
</TS>
