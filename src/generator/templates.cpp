// The built-in HTML templates. Each is written here in UTF-8, one source line per template
// line with its line ending spelled out, and converted to GBK once, on first use; the
// generator fills the GBK bytes and never decodes a template again.
#include "generator/templates.h"

#include "text/gbk.h"

namespace carousel::templates {

// Blanks at the ends of lines, the CR CR LF endings and the tabs are part of the output;
// the raw literals keep them visible, so nothing here may be reflowed.
// clang-format off

const Text& main_template()
{
    // Adjacent literals join into one UTF-8 string before to_gbk runs, so each template is
    // converted once, on the first call, and the local static then holds its GBK bytes for the
    // rest of the program. The words 箭头式, 控制柄式 and 缩略图式 mark where the arrow, handle and thumbnail
    // blocks go, and 图片单元 marks where the slides go.
    static const Text text = to_gbk(
        R"(<div style="height:模块高px;border: none;">)" "\r\n"
        R"(    <div data-title="云织画坊—澜栖橙瓴" class="J_TWidget footer-more-trigger sn-simple-logo" data-widget-config="{'navCls':'tavrin_nav','contentCls':'tavrin_content','effect':'轮播特效','easing':'easeOutStrong','interval':轮播时间,'circular': true,'prevBtnCls':'mall-prev','nextBtnCls':'mall-next','disableBtnCls':'disable','duration':0.5,'autoplay':true,'delay':0.1,'activeTriggerCls':'hidden'}" data-widget-type="Carousel" style="z-index:99;margin:0;padding:0;border:none;left:auto;top:auto;right:auto;width:版本宽px;height:图高px;">)" "\r\n"
        R"(       <div class="tavrin_kuang clearfix footer-more-trigger sn-simple-logo" style="z-index:99;width:图宽px;height:图高px;margin:0;padding:0;border:0;left:-扩展px;top:0px;right:auto;overflow:hidden;">)" "\r\n"
        R"(   箭头式)" "\r\n"
        R"(   <ul class="tavrin_content" style="border: none;z-index:30;">)" "\r\n"
        R"(    图片单元  )" "\r\n"
        R"(</ul>     )" "\r\n"
        "\r\n"
        R"(  控制柄式  缩略图式 )" "\r\n"
        "\r\n"
        R"(        </div>)" "\r\n"
        R"(    </div>)" "\r\n"
        R"(</div>)");
    // The reference is to the static itself, so callers share one object and must copy it before
    // filling it.
    return text;
}

const Text& slide_li()
{
    // A single line with no line ending, so each slide lands wherever 图片单元 stood. It uses the same
    // 图宽 and 图高 words as the module's frame.
    static const Text text = to_gbk(
        R"(  <li style="width:图宽px;height:图高px;display:block;"><a href="链接地址" target="_blank"><img src="图片地址" /></a></li>)");
    return text;
}

const Text& arrows()
{
    // The closing div opens the .lorvek area that both popups name as their trigger and alignment
    // node. With points cc to cc, the offsets -半间距 and 半间距 move the previous and next arrows to
    // either side of that area's centre.
    static const Text text = to_gbk(
        R"(<div   data-title="显示箭头"  class=" freeze-layer footer-more-trigger  footer-more most-footer  sn-simple-logo tavrinnav" style=" background: none; cursor: auto; display: block;width:箭头间距px;height:1px;text-align:center;left:左边距px;top:上边距px;margin:0;padding:0;border:0;z-index:99;">)" "\r\n"
        R"(    <div class="J_TWidget mall-prev" data-widget-config="{&quot;trigger&quot;:&quot;.lorvek&quot;,&quot;align&quot;:{&quot;node&quot;:&quot;.lorvek&quot;,&quot;offset&quot;:[-半间距,0],&quot;points&quot;:[&quot;cc&quot;,&quot;cc&quot;]}}" data-widget-type="Popup" style="display:none;">)" "\r\n"
        R"(        <div class="mall-prev" style="font-size:100px;cursor:pointer;">)" "\r\n"
        R"(            <img src="左箭头地址" />)" "\r\n"
        R"(        </div>)" "\r\n"
        R"(    </div>)" "\r\n"
        "\t" R"(<div class="J_TWidget mall-next" data-widget-config="{&quot;trigger&quot;:&quot;.lorvek&quot;,&quot;align&quot;:{&quot;node&quot;:&quot;.lorvek&quot;,&quot;offset&quot;:[半间距,0],&quot;points&quot;:[&quot;cc&quot;,&quot;cc&quot;]}}" data-widget-type="Popup" style="display:none;">)" "\r\n"
        "\t" R"(  <div class="mall-next" style="font-size:100px;cursor:pointer;">)" "\r\n"
        "\t\t" R"( <img src="右箭头地址" />)" "\r\n"
        "\t" R"(</div>)" "\r\n"
        R"(       </div>)" "\r\n"
        R"(   </div>)" "\r\n"
        "\t" R"(<div style="height:图高px;width:图宽px;overflow:hidden;padding:0px;margin:0px;" class="lorvek">)");
    return text;
}

const Text& handle_li_back()
{
    // This marker is the same as the navigation marker except for the background offset. Here the
    // offset is -20px, so a different part of the image at 控制柄地址 shows.
    static const Text text = to_gbk(
        R"(  <li style="display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;background:url(控制柄地址) no-repeat  0 -20px" /></li>)");
    return text;
}

const Text& handle_li_nav()
{
    // The offset is 0px 0px, which shows the top of the same image that the back marker shifts by
    // 20px.
    static const Text text = to_gbk(
        R"(  <li style="display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;background:url(控制柄地址) no-repeat 0px 0px" /></li>)");
    return text;
}

const Text& handles()
{
    // The two strips share their position. The second one carries tavrin_nav and z-index 36, so it
    // lies over the first, which has z-index 35. Each strip has its own numbered slot.
    static const Text text = to_gbk(
        R"(  <div class="footer-more-trigger sn-simple-logo" style="width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;">)" "\r\n"
        R"(            <ul class="" style="text-align:center;padding:5px;width:100%;">)" "\r\n"
        R"(控制柄单元1)" "\r\n"
        R"(</ul>)" "\r\n"
        R"(  </div> )" "\r\n"
        R"( <div class="footer-more-trigger sn-simple-logo" style="width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:36;">)" "\r\n"
        R"(            <ul class="tavrin_nav" style="text-align:center;padding:5px;width:100%;">)" "\r\n"
        R"(控制柄单元2)" "\r\n"
        R"(</ul></div> )");
    return text;
}

const Text& thumb_img()
{
    // Each of the four sides has its own 颜色 and 边框 pair, in the order bottom, left, top, right.
    // item_template fills one pair per pass over kBorderSides, so that count and these pairs must
    // stay equal. The CR CR LF inside the tag is part of the output.
    static const Text text = to_gbk(
        R"(  <img style="height:缩略图高px;display:inline-block;border-bottom:颜色 边框px solid;border-left:颜色 边框px solid;border-top:颜色 边框px solid;border-right:颜色 边框px solid;cursor:pointer;margin:0 5px 0 5px;" )" "\r\r\n"
        R"(src="缩略图地址" >)");
    return text;
}

const Text& thumbs()
{
    // Both strips hold the same 缩略图单元 word. insert_thumbnail_block finds the second one by
    // searching past the first, so the back strip must come first. The CR CR LF breaks inside an
    // attribute and inside a tag are kept byte for byte.
    static const Text text = to_gbk(
        R"(   <div class="footer-more-trigger sn-simple-logo" style="z-index:99;width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;border: none;">)" "\r\n"
        R"( <div class="" style="text-align:center;padding:5px;border: )" "\r\r\n"
        R"(none;width:100%">)" "\r\n"
        R"(  缩略图单元)" "\r\n"
        R"(    </div>  </div>)" "\r\n"
        R"(     <div class="footer-more-trigger sn-simple-logo" style="z-index:99;width:100%;height:auto;margin:0;padding:0px;border:none;top:auto;left:auto;right:auto;bottom:0px;z-index:36;">)" "\r\n"
        R"(  <div )" "\r\r\n"
        R"(class="tavrin_nav" style="text-align:center;padding:5px;width:100%">)" "\r\n"
        R"(  缩略图单元)" "\r\n"
        R"(    </div>  </div>)");
    return text;
}

// clang-format on

} // namespace carousel::templates
